#include "msproject/mspditext.h"

#include "base/dayserial.h"
#include "xml/xmldatetext.h"

#include <QLocale>
#include <cmath>
#include <cstdio>

namespace varo {

std::string_view mspdiDateText(double serial, MspdiTextBuffer &buffer)
{
    const auto [day, ms] = vb::serialDayTime(serial);
    const int seconds = (ms + 500) / 1000;
    const QDate shown = seconds == 24 * 3600 ? day.addDays(1) : day;
    const int second = seconds % (24 * 3600);
    char *out = zeroPaddedDigits(buffer.data(), shown.year(), 4);
    *out++ = '-';
    out = zeroPaddedDigits(out, shown.month(), 2);
    *out++ = '-';
    out = zeroPaddedDigits(out, shown.day(), 2);
    *out++ = 'T';
    out = zeroPaddedDigits(out, second / 3600, 2);
    *out++ = ':';
    out = zeroPaddedDigits(out, second / 60 % 60, 2);
    *out++ = ':';
    out = zeroPaddedDigits(out, second % 60, 2);
    return {buffer.data(), size_t(out - buffer.data())};
}

std::optional<double> mspdiDate(QStringView text)
{
    text = text.trimmed();
    const QStringView dayText = text.first(std::min<qsizetype>(text.size(), 10));
    const QDate day = QDate::fromString(dayText.toString(), Qt::ISODate);
    if (!day.isValid() || dayText.size() != 10)
        return std::nullopt;
    if (text.size() == 10)
        return vb::toSerial(day);
    if (text[10] != u'T')
        return std::nullopt;
    const QTime time = QTime::fromString(text.sliced(11).toString(), Qt::ISODateWithMs);
    if (!time.isValid())
        return std::nullopt;
    return vb::toSerial(day) + time.msecsSinceStartOfDay() / 86'400'000.0;
}

std::string_view mspdiDurationText(double minutes, MspdiTextBuffer &buffer)
{
    const auto seconds = int64_t(std::llround(std::max(0.0, minutes) * 60));
    const int length = std::snprintf(buffer.data(), buffer.size(), "PT%lldH%lldM%lldS", (long long)(seconds / 3600),
                                     (long long)(seconds / 60 % 60), (long long)(seconds % 60));
    return {buffer.data(), size_t(length)};
}

std::optional<double> mspdiDurationMinutes(QStringView text)
{
    text = text.trimmed();
    const bool negative = text.startsWith(u'-');
    if (negative)
        text = text.sliced(1);
    if (!text.startsWith(u'P') || text.size() < 2)
        return std::nullopt;
    text = text.sliced(1);
    double minutes = 0;
    bool inTime = false;
    bool any = false;
    while (!text.isEmpty()) {
        if (text.front() == u'T' && !inTime) {
            inTime = true;
            text = text.sliced(1);
            continue;
        }
        qsizetype end = 0;
        while (end < text.size() && (text[end].isDigit() || text[end] == u'.') && text[end].unicode() < 128)
            ++end;
        if (end == 0 || end == text.size())
            return std::nullopt;
        bool ok = false;
        const double value = QLocale::c().toDouble(text.first(end), &ok);
        if (!ok)
            return std::nullopt;
        const char16_t unit = text[end].unicode();
        if (!inTime && unit == u'D')
            minutes += value * 24 * 60;
        else if (inTime && unit == u'H')
            minutes += value * 60;
        else if (inTime && unit == u'M')
            minutes += value;
        else if (inTime && unit == u'S')
            minutes += value / 60;
        else
            return std::nullopt;
        any = true;
        text = text.sliced(end + 1);
    }
    if (!any)
        return std::nullopt;
    return negative ? -minutes : minutes;
}

} // namespace varo
