/*
 * Moves settings between two key/value tables and the members of a view, walking settingKeys() in
 * its order both ways. A load first reads the stored values into a list matched to the key list by
 * index, then sets the view: fixed starting steps, stored values, and for a plan some closing
 * steps. A save walks the same keys inside one transaction. A VbError costs only the key or step
 * that raised it, while other exceptions pass through.
 */
#include "store/settingsstore.h"

#include "db/database.h"
#include "store/settingkeys.h"
#include "store/storedvalue.h"
#include "store/viewmodels.h"

#include <algorithm>
#include <exception>

namespace varo {

namespace {

using namespace viewmodels;

const QString numberTable = QStringLiteral("环境参数");
const QString textTable = QStringLiteral("环境参数文本");

// The first row of a key holds its value. Keys compare as the old engine
// compared them, without regard to case.
QString firstRowOf(const QString &table)
{
    // With rows 3 and 7 for one key, reads and updates both use row 3. With no row the subquery
    // gives NULL, which equals no rowid, so a select finds nothing and an update changes 0 rows.
    return QStringLiteral("(SELECT rowid FROM ") + table
           + QStringLiteral(" WHERE 参数 = ? COLLATE NOCASE ORDER BY rowid LIMIT 1)");
}

QVariant storedValue(PlanDocument &state, const QString &table, const QString &key)
{
    Recordset rows = state.liveDatabase().openRecordset(
        QStringLiteral("SELECT 值 FROM ") + table + QStringLiteral(" WHERE rowid = ") + firstRowOf(table), {key});
    return rows.next() ? rows.value(0) : QVariant();
}

void store(PlanDocument &state, const QString &table, const QString &key, const QVariant &value)
{
    // The update goes first and its row count decides on the insert, so storing a key again adds
    // no second row. The bound values follow the order of the question marks: value then key here,
    // key then value in the insert.
    Database &db = state.liveDatabase();
    const int changed = db.execute(
        QStringLiteral("UPDATE ") + table + QStringLiteral(" SET 值 = ? WHERE rowid = ") + firstRowOf(table),
        {value, key});
    if (changed == 0)
        db.execute(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (参数, 值) VALUES (?, ?)"), {key, value});
}

SettingValue readKey(PlanDocument &state, const SettingKey &key)
{
    // The alternative held by the default picks the table, so the value returned holds the same
    // alternative, which writeKey, refusal and the assigners count on.
    if (key.isText())
        return ReadSettingText(state, key.key, std::get<QString>(key.defaultValue));
    return ReadSettingValue(state, key.key, std::get<double>(key.defaultValue));
}

void writeKey(PlanDocument &state, const SettingKey &key, const SettingValue &value)
{
    if (key.isText())
        WriteSettingText(state, key.key, std::get<QString>(value));
    else
        WriteSettingValue(state, key.key, std::get<double>(value));
}

//! A stored value its member did not take, for the read to tell: the key's table, the key, the value and why.
QString refusal(const SettingKey &key, const SettingValue &value, const VbError &error)
{
    // Seventeen significant digits tell any two doubles apart: 0.1 shows as 0.10000000000000001.
    const QString shown = key.isText() ? std::get<QString>(value) : QString::number(std::get<double>(value), 'g', 17);
    return (key.isText() ? textTable : numberTable) + u' ' + key.key.trimmed() + QStringLiteral(" = ") + shown
           + QStringLiteral("：") + error.description();
}

// Every step of a load stands alone: one that fails leaves its members as they were.
template<class Step>
void attempt(Step &&step)
{
    try {
        step();
    } catch (const VbError &) {
    }
}

using FixedStep = void (*)(ViewSettings &, const PlanDocument &);

const FixedStep shareBarChartAxis[] = {
    [](ViewSettings &s, const PlanDocument &) { dwlt(s).RulerSet = hdt(s).RulerSet; },
    [](ViewSettings &s, const PlanDocument &) { zyt(s).RulerSet = hdt(s).RulerSet; },
};

const FixedStep planStart[] = {
    [](ViewSettings &s, const PlanDocument &) { page(s).PreviewPFDSX = 1; },
    [](ViewSettings &s, const PlanDocument &d) { hdt(s).setStartDate(required(d.Project).StartDate); },
};

// A style brings no zoom: the charts it does not keep a scale for draw at 1.
const FixedStep styleStart[] = {
    [](ViewSettings &s, const PlanDocument &) { dwlt(s).setPFDSX(1); },
    [](ViewSettings &s, const PlanDocument &) { zyt(s).setPFDSX(1); },
    [](ViewSettings &s, const PlanDocument &) { hdt(s).setPFDSX(1); },
    [](ViewSettings &s, const PlanDocument &) { page(s).HDT_drawPFDSX = 1; },
    [](ViewSettings &s, const PlanDocument &) { page(s).Swlt_drawPFDSX = 1; },
};

// These run after the stored values are assigned, since they build on them. A front line at day
// 100 with a project start at day 120 moves to 120, and one at 130 stays. The info bar's
// visibility goes from dwlt to the page, its width the other way.
const FixedStep planFinish[] = {
    [](ViewSettings &s, const PlanDocument &d) {
        page(s).mCurQFXDate = std::max(page(s).mCurQFXDate, required(d.Project).StartDate);
    },
    [](ViewSettings &s, const PlanDocument &) { page(s).curTLH = 1; },
    [](ViewSettings &s, const PlanDocument &) { page(s).bShowInfoBar = dwlt(s).bShowInfoBar; },
    [](ViewSettings &s, const PlanDocument &) { dwlt(s).mInfoBarW = page(s).mInfoBarW; },
};

template<std::size_t N>
void run(ViewSettings &view, const PlanDocument &state, const FixedStep (&steps)[N])
{
    for (const FixedStep step : steps)
        attempt([&] { step(view, state); });
}

} // namespace

double ReadSettingValue(PlanDocument &state, const QString &key, double defaultValue)
{
    try {
        // A missing row arrives as a null variant, which number() rejects, so it ends in the same
        // default as a Null or a text that is no number.
        return storedvalue::number(storedValue(state, numberTable, key));
    } catch (const VbError &) {
        return defaultValue;
    }
}

QString ReadSettingText(PlanDocument &state, const QString &key, const QString &defaultValue)
{
    try {
        const QVariant value = storedValue(state, textTable, key);
        return value.isNull() ? defaultValue : value.toString();
    } catch (const VbError &) {
        return defaultValue;
    }
}

void WriteSettingValue(PlanDocument &state, const QString &key, double value)
{
    store(state, numberTable, key, value);
}

void WriteSettingText(PlanDocument &state, const QString &key, const QString &value)
{
    // A null text would be stored as Null, which reads back as the default.
    store(state, textTable, key, value.isNull() ? QStringLiteral("") : value);
}

void LoadSettings(PlanDocument &state, ViewSettings &view, bool bnStyleOnly)
{
    // The argument is evaluated first, so all reading is done before a member of the view changes.
    // The list of refused values is dropped here; a caller that wants it runs the two steps
    // itself.
    ApplySettings(state, view, bnStyleOnly, ReadSettings(state, bnStyleOnly));
}

StoredSettings ReadSettings(PlanDocument &state, bool bnStyleOnly)
{
    // Keys of the other mode still get an empty entry, because ApplySettings pairs stored values
    // with keys by position alone.
    const SettingKey::Scope otherMode = bnStyleOnly ? SettingKey::Scope::PlanMode : SettingKey::Scope::StyleMode;
    StoredSettings stored;
    stored.reserve(settingKeys().size());
    for (const SettingKey &key : settingKeys()) {
        // Whether a key of the custom paper applies shows only as the keys before it are applied.
        if (key.scope == otherMode)
            stored.emplace_back();
        else
            stored.emplace_back(readKey(state, key));
    }
    return stored;
}

QStringList ApplySettings(const PlanDocument &state, ViewSettings &view, bool bnStyleOnly, const StoredSettings &stored)
{
    // The fixed steps come before the loop so that a stored value for the same member replaces the
    // starting one.
    run(view, state, shareBarChartAxis);
    if (bnStyleOnly)
        run(view, state, styleStart);
    else
        run(view, state, planStart);
    const std::vector<SettingKey> &keys = settingKeys();
    QStringList refused;
    for (size_t at = 0; at < keys.size() && at < stored.size(); ++at) {
        try {
            // The condition is tested against the view as set so far: once an earlier key has made
            // the paper size 256, the custom paper keys after it are assigned, and with another
            // size they are skipped. An empty entry ends the test before anything can raise, so
            // the handler may dereference it.
            if (stored[at] && keys[at].appliesTo(view, bnStyleOnly))
                keys[at].assign(view, *stored[at]);
        } catch (const VbError &error) {
            refused << refusal(keys[at], *stored[at], error);
        }
    }
    if (!bnStyleOnly)
        run(view, state, planFinish);
    return refused;
}

void SaveSettings(PlanDocument &state, ViewSettings &view, bool bnStyleOnly)
{
    Transaction transaction(state.liveDatabase());
    std::exception_ptr failure;
    for (const SettingKey &key : settingKeys()) {
        try {
            // Tested inside the try because it looks at the view's members and may raise like the
            // read itself.
            if (!key.appliesTo(view, bnStyleOnly))
                continue;
            // A member that has nothing to store leaves the key's existing row untouched.
            if (const std::optional<SettingValue> value = key.read(view))
                writeKey(state, key, *value);
        } catch (const VbError &) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    // The commit comes before the rethrow, so the keys that could be written are kept even when
    // the caller gets an error.
    transaction.commit();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace varo
