#include "base/dayserial.h"
#include "base/vberror.h"
#include "literalcalendar.h"
#include "model/ccalendar.h"
#include "model/ctask.h"
#include "scriptedprompt.h"

#include <QDate>
#include <gtest/gtest.h>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>

namespace varo {

// The indexed calendar against the day-by-day walks, on generated calendars
// (two-week patterns, holidays, worked rest days, entries at any time of day)
// and generated arguments (fractional, negative and zero day counts, starts
// on rest days and at any time of day), near the plan years, the anchor day
// and the end of the date range. Values must be bit for bit the same, errors
// must carry the same number.

namespace {

struct Outcome
{
    int error = 0;
    double value = 0;
    bool operator==(const Outcome &) const = default;
};

std::string text(double value)
{
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

std::ostream &operator<<(std::ostream &out, const Outcome &o)
{
    return o.error ? out << "error " << o.error : out << text(o.value);
}

template<typename Call>
Outcome outcomeOf(Call &&call)
{
    try {
        return {0, double(call())};
    } catch (const VbError &e) {
        return {e.number(), 0};
    }
}

const double planYears = vb::toSerial(QDate(2024, 3, 1));
const double lastDay = vb::toSerial(QDate(9999, 12, 31));

class CalendarDifferential : public ::testing::Test
{
protected:
    struct Region
    {
        double low;  // first day a start or an exception may fall on
        double high; // last such day
        int farAhead; // how far beyond high a few starts may lie
        bool patternWorks;
        bool backwards;
    };

    void compareOn(unsigned seed, int calendars, const Region &region)
    {
        m_random.seed(seed);
        for (int i = 0; i < calendars; ++i) {
            makeCalendars(region);
            for (int q = 0; q < 40; ++q)
                compareQueries(region);
        }
        EXPECT_EQ(m_mismatches, 0);
    }

    int m_errorsCompared = 0;

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    double real(double low, double high) { return std::uniform_real_distribution<double>(low, high)(m_random); }
    bool chance(double p) { return std::bernoulli_distribution(p)(m_random); }

    double timeOfDay()
    {
        switch (pick(0, 9)) {
        case 5: return 0.5;
        case 6: return pick(1, 3) * 0.25;
        case 7:
        case 8: return pick(1, 86399) / 86400.0;
        case 9: return chance(0.5) ? real(0, 1) : pick(1, 19) * 0.05;
        default: return 0;
        }
    }

    double date(const Region &region) { return pick(int(region.low), int(region.high)) + timeOfDay(); }

    // Now and then far from the other questions: beyond the index's table,
    // or so far that the table does not grow to it.
    double start(const Region &region)
    {
        const double d = date(region);
        if (region.farAhead == 0 || !chance(0.06))
            return d;
        return d + (chance(0.5) ? pick(2000, 20000) : pick(region.farAhead - 50000, region.farAhead));
    }

    // Working days to walk from \a sd; some end exactly where a day begins.
    float workDays(double sd, bool backwards)
    {
        const bool back = backwards && chance(0.4);
        const double timeOfDay = sd - std::trunc(sd);
        float n = 0;
        switch (pick(0, 11)) {
        case 10: n = float(pick(0, 30) + (back ? timeOfDay : 1 - timeOfDay)); break;
        case 11: n = float(pick(0, 30) + timeOfDay); break;
        case 0:
        case 1:
        case 2:
        case 3: n = float(pick(0, 40)); break;
        case 4: n = 0; break;
        case 5:
        case 6: n = float(pick(0, 160)) / 4; break;
        case 7: n = float(pick(0, 400)) / 10; break;
        case 8: n = float(real(0, 50)); break;
        default: n = float(real(0, 1.5)); break;
        }
        return back ? -n : n;
    }

    float duration()
    {
        switch (pick(0, 4)) {
        case 0: return float(pick(-2, 40));
        case 1: return float(pick(-40, 800)) / 20;
        case 2: return float(real(-1, 40));
        case 3: return pick(0, 1) ? 2.1f : 2.05f;
        default: return float(pick(0, 10)) + 0.1f;
        }
    }

    void makeCalendars(const Region &region)
    {
        m_fast = CCalendar();
        m_literal = LiteralCalendar();
        const double restShare = region.patternWorks ? real(0, 0.9) : 1;
        for (int16_t i = 0; i < 15; ++i) {
            const bool rest = chance(restShare);
            m_fast.SetWeeklyRest(i, rest);
            m_literal.weeklyRest[size_t(i)] = rest;
        }
        if (region.patternWorks && m_fast.WeeklyRestCount() == 14) {
            m_fast.SetWeeklyRest(3, false);
            m_literal.weeklyRest[3] = false;
        }
        const int exceptions = pick(0, 30);
        for (int i = 0; i < exceptions; ++i) {
            const double d = chance(0.15) && !m_literal.restDays.empty()
                                 ? std::trunc(m_literal.restDays[size_t(pick(0, int(m_literal.restDays.size()) - 1))]) + timeOfDay()
                                 : date(region);
            m_fast.AddRestDay(d);
            m_literal.AddRestDay(d);
        }
        for (int i = pick(0, 3); i > 0 && !m_literal.restDays.empty(); --i) {
            const double d = std::trunc(m_literal.restDays[size_t(pick(0, int(m_literal.restDays.size()) - 1))]) + timeOfDay();
            m_fast.RemoveRestDay(d);
            m_literal.RemoveRestDay(d);
        }
    }

    std::string calendarText() const
    {
        std::ostringstream out;
        out << "pattern ";
        for (bool rest : m_literal.weeklyRest)
            out << (rest ? 'R' : '.');
        out << " exceptions";
        for (double d : m_literal.restDays)
            out << ' ' << text(d);
        return out.str();
    }

    void check(const Outcome &fast, const Outcome &literal, const std::string &call)
    {
        if (literal.error)
            ++m_errorsCompared;
        if (fast == literal)
            return;
        if (++m_mismatches <= 10)
            ADD_FAILURE() << call << ": indexed " << fast << ", day by day " << literal << "\n  " << calendarText();
    }

    void compareQueries(const Region &region)
    {
        const double sd = start(region);
        const float n = workDays(sd, region.backwards);
        const bool bnS = chance(0.5);
        const std::string args = text(sd) + ", " + text(n) + ", " + (bnS ? "true" : "false");
        check(outcomeOf([&] { return m_fast.GetDays(sd, n, bnS); }),
              outcomeOf([&] { return m_literal.GetDays(sd, n, bnS); }), "GetDays(" + args + ")");
        check(outcomeOf([&] { return m_fast.GetWorkDate(sd, n, bnS); }),
              outcomeOf([&] { return m_literal.GetWorkDate(sd, n, bnS); }), "GetWorkDate(" + args + ")");

        const double ed = sd + pick(-3, 60) + timeOfDay() - timeOfDay();
        check(outcomeOf([&] { return m_fast.GetWorkDays(sd, ed); }),
              outcomeOf([&] { return m_literal.GetWorkDays(sd, ed); }),
              "GetWorkDays(" + text(sd) + ", " + text(ed) + ")");

        compareRestDays(sd);

        const double d = date(region);
        check(outcomeOf([&] { return m_fast.IsRest(d); }), outcomeOf([&] { return m_literal.IsRest(d); }),
              "IsRest(" + text(d) + ")");
        check(outcomeOf([&] { return m_fast.IsWeeklyRest(d); }),
              outcomeOf([&] { return m_literal.IsWeeklyRest(d); }), "IsWeeklyRest(" + text(d) + ")");
        check(outcomeOf([&] { return m_fast.IsRestDay(d); }), outcomeOf([&] { return m_literal.IsRestDay(d); }),
              "IsRestDay(" + text(d) + ")");
    }

    void compareRestDays(double sd)
    {
        const float sngT = duration();
        const bool blnS = chance(0.5);
        m_work.PlanTime = chance(0.5) ? 0 : 1;
        ScriptedPrompt prompt;
        int fast = m_fast.GetRestDays(sd, sngT, blnS, m_work);
        if (!prompt.shown().isEmpty())
            fast = fast == 0 ? -1 : -2;
        check({0, double(fast)}, {0, double(m_literal.GetRestDays(sd, sngT, blnS, m_work.PlanTime))},
              "GetRestDays(" + text(sd) + ", " + text(sngT) + ", " + (blnS ? "true" : "false") + ", PlanTime "
                  + text(m_work.PlanTime) + ")");
    }

    std::mt19937 m_random;
    CCalendar m_fast;
    LiteralCalendar m_literal;
    CTask m_work;
    int m_mismatches = 0;
};

TEST_F(CalendarDifferential, AgreesOnCalendarsOfThePlanYears)
{
    compareOn(20240301, 150, {planYears - 150, planYears + 450, 350000, true, true});
    EXPECT_GT(m_errorsCompared, 0); // the durations that GetRestDays reports
}

TEST_F(CalendarDifferential, AgreesAroundTheAnchorDay)
{
    compareOn(19000107, 40, {-40, 60, 0, true, true});
    EXPECT_GT(m_errorsCompared, 0);
}

TEST_F(CalendarDifferential, AgreesAtTheEndOfTheDateRange)
{
    compareOn(99991231, 30, {lastDay - 300, lastDay, 0, true, true});
    EXPECT_GT(m_errorsCompared, 0);
}

// Near the end of the range the day-by-day walks of a pattern without
// working days stop soon, at the range's end; backwards they would walk to
// 1900, so only forward counts are compared there.
TEST_F(CalendarDifferential, AgreesWhenOnlyExceptionsAreWorked)
{
    compareOn(14, 30, {lastDay - 300, lastDay, 0, false, false});
    EXPECT_GT(m_errorsCompared, 0);
}

} // namespace

} // namespace varo
