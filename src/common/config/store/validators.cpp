#include "common/config/store/validators.h"

#include "common/config/store/theme.h"

#include <QColor>

namespace qm::kit {

bool is_number(const QVariant &v)
{
    switch (v.userType()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong:
    case QMetaType::ULongLong: case QMetaType::Double: case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool same_value(const QVariant &a, const QVariant &b)
{
    if (is_number(a) || is_number(b))
        return is_number(a) && is_number(b) && a.toDouble() == b.toDouble();
    if (a.userType() != b.userType())
        return false;
    if (a.userType() == QMetaType::QColor)
        return a.value<QColor>().rgba() == b.value<QColor>().rgba();
    if (a.userType() == qMetaTypeId<Theme>())
        return a.value<Theme>() == b.value<Theme>();
    return a == b;
}

bool ConfigValidator::validate(const QVariant &value) const
{
    return value.isValid();
}

QVariant ConfigValidator::correct(const QVariant &value, const QVariant &fallback) const
{
    return validate(value) ? value : fallback;
}

bool FolderValidator::validate(const QVariant &value) const
{
    return value.userType() == QMetaType::QString && !value.toString().isEmpty();
}

bool BoolValidator::validate(const QVariant &value) const
{
    return value.userType() == QMetaType::Bool;
}

OptionsValidator::OptionsValidator(QVariantList options) : m_options(std::move(options)) {}

bool OptionsValidator::validate(const QVariant &value) const
{
    for (const QVariant &option : m_options)
        if (same_value(option, value))
            return true;
    return false;
}

bool ColorValidator::validate(const QVariant &value) const
{
    return value.userType() == QMetaType::QColor && value.value<QColor>().isValid();
}

bool TextValidator::validate(const QVariant &value) const
{
    return value.userType() == QMetaType::QString;
}

} // namespace qm::kit
