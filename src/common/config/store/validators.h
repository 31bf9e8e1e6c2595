// Validators of configuration items: a stored or given value that fails validate() is replaced
// by correct(), which falls back to the item's default.
#pragma once

#include <QVariant>
#include <QVariantList>

namespace qm::kit {

// Equality as the store sees it: numbers compare as numbers (1 and 1.0 are one value, the text
// "1" is not a number), colours by their ARGB value, themes by kind, everything else by QVariant.
bool same_value(const QVariant &a, const QVariant &b);
bool is_number(const QVariant &v);

class ConfigValidator
{
public:
    virtual ~ConfigValidator() = default;
    virtual bool validate(const QVariant &value) const;
    // A valid value for one that failed validate(); fallback is the item's default.
    virtual QVariant correct(const QVariant &value, const QVariant &fallback) const;
};

// A folder setting: any non-empty text. The folder itself is created by whoever uses it.
class FolderValidator : public ConfigValidator
{
public:
    bool validate(const QVariant &value) const override;
};

class BoolValidator : public ConfigValidator
{
public:
    bool validate(const QVariant &value) const override;
};

// One of a fixed list of options (numbers compared as numbers).
class OptionsValidator : public ConfigValidator
{
public:
    explicit OptionsValidator(QVariantList options);
    bool validate(const QVariant &value) const override;
    const QVariantList &options() const { return m_options; }

private:
    QVariantList m_options;
};

class ColorValidator : public ConfigValidator
{
public:
    bool validate(const QVariant &value) const override;
};

// Text items without a check of their own still need text.
class TextValidator : public ConfigValidator
{
public:
    bool validate(const QVariant &value) const override;
};

} // namespace qm::kit
