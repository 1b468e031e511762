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
    return QStringLiteral("(SELECT rowid FROM ") + table
           + QStringLiteral(" WHERE 参数 = ? COLLATE NOCASE ORDER BY rowid LIMIT 1)");
}

QVariant storedValue(ControlState &state, const QString &table, const QString &key)
{
    Recordset rows = state.liveDatabase().openRecordset(
        QStringLiteral("SELECT 值 FROM ") + table + QStringLiteral(" WHERE rowid = ") + firstRowOf(table), {key});
    return rows.next() ? rows.value(0) : QVariant();
}

void store(ControlState &state, const QString &table, const QString &key, const QVariant &value)
{
    Database &db = state.liveDatabase();
    const int changed = db.execute(
        QStringLiteral("UPDATE ") + table + QStringLiteral(" SET 值 = ? WHERE rowid = ") + firstRowOf(table),
        {value, key});
    if (changed == 0)
        db.execute(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (参数, 值) VALUES (?, ?)"), {key, value});
}

SettingValue readKey(ControlState &state, const SettingKey &key)
{
    if (key.isText())
        return ReadSettingText(state, key.key, std::get<QString>(key.defaultValue));
    return ReadSettingValue(state, key.key, std::get<double>(key.defaultValue));
}

void writeKey(ControlState &state, const SettingKey &key, const SettingValue &value)
{
    if (key.isText())
        WriteSettingText(state, key.key, std::get<QString>(value));
    else
        WriteSettingValue(state, key.key, std::get<double>(value));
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

using FixedStep = void (*)(ControlState &);

const FixedStep shareBarChartAxis[] = {
    [](ControlState &s) { dwlt(s).RulerSet = hdt(s).RulerSet; },
    [](ControlState &s) { zyt(s).RulerSet = hdt(s).RulerSet; },
};

const FixedStep planStart[] = {
    [](ControlState &s) { page(s).PreviewPFDSX = 1; },
    [](ControlState &s) { hdt(s).setStartDate(required(s.Project).StartDate); },
};

// A style brings no zoom: the charts it does not keep a scale for draw at 1.
const FixedStep styleStart[] = {
    [](ControlState &s) { dwlt(s).setPFDSX(1); },
    [](ControlState &s) { zyt(s).setPFDSX(1); },
    [](ControlState &s) { hdt(s).setPFDSX(1); },
    [](ControlState &s) { page(s).HDT_drawPFDSX = 1; },
    [](ControlState &s) { page(s).Swlt_drawPFDSX = 1; },
};

const FixedStep planFinish[] = {
    [](ControlState &s) { page(s).mCurQFXDate = std::max(page(s).mCurQFXDate, required(s.Project).StartDate); },
    [](ControlState &s) { page(s).curTLH = 1; },
    [](ControlState &s) { page(s).bShowInfoBar = dwlt(s).bShowInfoBar; },
    [](ControlState &s) { dwlt(s).mInfoBarW = page(s).mInfoBarW; },
};

template<std::size_t N>
void run(ControlState &state, const FixedStep (&steps)[N])
{
    for (const FixedStep step : steps)
        attempt([&] { step(state); });
}

} // namespace

double ReadSettingValue(ControlState &state, const QString &key, double defaultValue)
{
    try {
        return storedvalue::number(storedValue(state, numberTable, key));
    } catch (const VbError &) {
        return defaultValue;
    }
}

QString ReadSettingText(ControlState &state, const QString &key, const QString &defaultValue)
{
    try {
        const QVariant value = storedValue(state, textTable, key);
        return value.isNull() ? defaultValue : value.toString();
    } catch (const VbError &) {
        return defaultValue;
    }
}

void WriteSettingValue(ControlState &state, const QString &key, double value)
{
    store(state, numberTable, key, value);
}

void WriteSettingText(ControlState &state, const QString &key, const QString &value)
{
    // A null text would be stored as Null, which reads back as the default.
    store(state, textTable, key, value.isNull() ? QStringLiteral("") : value);
}

void LoadSettings(ControlState &state, bool bnStyleOnly)
{
    run(state, shareBarChartAxis);
    if (bnStyleOnly)
        run(state, styleStart);
    else
        run(state, planStart);
    for (const SettingKey &key : settingKeys()) {
        attempt([&] {
            if (key.appliesTo(state, bnStyleOnly))
                key.assign(state, readKey(state, key));
        });
    }
    if (!bnStyleOnly)
        run(state, planFinish);
}

void SaveSettings(ControlState &state, bool bnStyleOnly)
{
    Transaction transaction(state.liveDatabase());
    std::exception_ptr failure;
    for (const SettingKey &key : settingKeys()) {
        try {
            if (!key.appliesTo(state, bnStyleOnly))
                continue;
            if (const std::optional<SettingValue> value = key.read(state))
                writeKey(state, key, *value);
        } catch (const VbError &) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    transaction.commit();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace varo
