#pragma once

#include "varo_chart_export.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace varo {

struct ViewSettings;

//! A setting as stored: a number of "环境参数" or a text of "环境参数文本".
using SettingValue = std::variant<double, QString>;

/*!
 * One key of a plan's settings tables and the member of the page model, a
 * view model or the view settings it keeps. Each key is saved and loaded
 * under the same condition, so whatever a plan saves comes back when it is
 * read.
 */
struct VARO_CHART_EXPORT SettingKey
{
    enum class Scope : uint8_t {
        Always,
        //! Only with the plan (bnStyleOnly false), which every plan file uses.
        PlanMode,
        //! Only with a style (bnStyleOnly true).
        StyleMode,
        //! Only while the paper size is 256, a size of the user's own.
        CustomPaper,
    };

    //! The member's value as stored, or none when the member is not there to
    //! be stored (the active chart kind has no time axis). Raises object not
    //! set (91) for a missing view model.
    using Reader = std::optional<SettingValue> (*)(ViewSettings &);
    //! Sets the member from a stored value (of the key's own table). Raises
    //! when the value does not fit the member, which then keeps its value.
    using Assigner = void (*)(ViewSettings &, const SettingValue &);

    //! Compared as a whole text: "BorderLineWeight " and "RestDataColor " end in a blank.
    QString key;
    Scope scope;
    //! What a plan without the key gives; its alternative names the key's table.
    SettingValue defaultValue;
    Reader read;
    Assigner assign;

    bool isText() const { return std::holds_alternative<QString>(defaultValue); }
    //! Whether the key is saved and loaded in this mode, with the members as they are now.
    bool appliesTo(ViewSettings &state, bool bnStyleOnly) const;
};

//! Every settings key, in the order of saving and loading.
VARO_CHART_EXPORT const std::vector<SettingKey> &settingKeys();

} // namespace varo
