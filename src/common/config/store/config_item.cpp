#include "common/config/store/config_item.h"

#include "common/json/json.h"

#include <QColor>
#include <cmath>

namespace qm::kit {

ConfigItem::ConfigItem(QString group, QString name, QVariant defaultValue,
                       std::shared_ptr<const ConfigValidator> validator, bool restart)
    : m_group(std::move(group)),
      m_name(std::move(name)),
      m_default(std::move(defaultValue)),
      m_validator(validator ? std::move(validator) : std::make_shared<ConfigValidator>()),
      m_restart(restart),
      m_value(m_default)
{
}

QVariant ConfigItem::value() const
{
    const std::shared_lock locker(m_lock);
    return m_value;
}

QVariant ConfigItem::corrected(const QVariant &value) const
{
    return m_validator->validate(value) ? value : m_validator->correct(value, m_default);
}

bool ConfigItem::assign(const QVariant &value)
{
    const std::unique_lock locker(m_lock);
    if (same_value(m_value, value))
        return false;
    m_value = value;
    return true;
}

boost::json::value ConfigItem::serialize(const QVariant &value) const
{
    switch (value.userType()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::QString:
        return qm::json::to_json_value(value.toString());
    default:
        break;
    }
    if (is_number(value)) {
        // Whole numbers go out as integers, the way the options list spells them (1, 2).
        const double d = value.toDouble();
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15)
            return static_cast<std::int64_t>(d);
        return d;
    }
    return nullptr;
}

QVariant ConfigItem::deserialize(const boost::json::value &json) const
{
    switch (json.kind()) {
    case boost::json::kind::bool_: return json.get_bool();
    case boost::json::kind::string: {
        // A number kept as its text (beyond a double) is no setting of ours.
        const auto text = qm::json::string_text(json);
        return text ? QVariant(qm::json::to_qstring(*text)) : QVariant();
    }
    case boost::json::kind::int64: return static_cast<double>(json.get_int64());
    case boost::json::kind::uint64: return static_cast<double>(json.get_uint64());
    case boost::json::kind::double_: return json.get_double();
    default: return QVariant();
    }
}

OptionsConfigItem::OptionsConfigItem(QString group, QString name, QVariant defaultValue,
                                     QVariantList options, bool restart)
    : ConfigItem(std::move(group), std::move(name), std::move(defaultValue),
                 std::make_shared<OptionsValidator>(options), restart),
      m_options(std::move(options))
{
}

ThemeConfigItem::ThemeConfigItem(QString group, QString name, Theme defaultValue)
    : OptionsConfigItem(std::move(group), std::move(name), QVariant::fromValue(defaultValue),
                        {QVariant::fromValue(Theme::Light), QVariant::fromValue(Theme::Dark),
                         QVariant::fromValue(Theme::Auto)})
{
}

boost::json::value ThemeConfigItem::serialize(const QVariant &value) const
{
    return qm::json::to_json_value(theme_name(value.value<Theme>()));
}

QVariant ThemeConfigItem::deserialize(const boost::json::value &json) const
{
    Theme theme;
    const auto text = qm::json::string_text(json);
    if (text && theme_from_name(qm::json::to_qstring(*text), theme))
        return QVariant::fromValue(theme);
    return QVariant();
}

ColorConfigItem::ColorConfigItem(QString group, QString name, const QColor &defaultValue)
    : ConfigItem(std::move(group), std::move(name), defaultValue, std::make_shared<ColorValidator>())
{
}

boost::json::value ColorConfigItem::serialize(const QVariant &value) const
{
    return qm::json::to_json_value(value.value<QColor>().name(QColor::HexArgb));
}

QVariant ColorConfigItem::deserialize(const boost::json::value &json) const
{
    const auto text = qm::json::string_text(json);
    if (!text)
        return QVariant();
    const QColor color(qm::json::to_qstring(*text));
    return color.isValid() ? QVariant(color) : QVariant();
}

} // namespace qm::kit
