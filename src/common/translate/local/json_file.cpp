/*
 * Reads a JSON object from a file and gives typed access to its members. Each getter looks its
 * member up through find, returns nullopt when there is none, and ends in a thrown load failure
 * when the type is wrong. JsonFields holds only a reference to the object, so the object has to
 * outlive it.
 */
#include "common/translate/local/json_file.h"

#include "common/translate/local/load_failure.h"

#include <cmath>

namespace qm::translate::local {

namespace json = boost::json;

json::object read_json_object(const QString &path, qint64 max_bytes)
{
    const QByteArray bytes = read_model_file(path, max_bytes);
    // Checked before parsing, so that a byte order mark gets its own message instead of the
    // general syntax error.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        fail_load(path, QStringLiteral("JSON 文件不应以 BOM 开头"));
    boost::system::error_code ec;
    // With an error code passed in, bad syntax is reported through ec and can be turned into a
    // failure that names the file.
    json::value value = json::parse(json::string_view(bytes.constData(), size_t(bytes.size())), ec);
    if (ec)
        fail_load(path, QStringLiteral("JSON 格式错误"));
    if (!value.is_object())
        fail_load(path, QStringLiteral("内容应为 JSON 对象"));
    return std::move(value.as_object());
}

// A member set to null counts as absent, so has() is false for it and the getters return nullopt.
// The pointer leads into the referenced object and is not owned.
const json::value *JsonFields::find(const char *key) const
{
    auto it = m_object.find(key);
    if (it == m_object.end() || it->value().is_null())
        return nullptr;
    return &it->value();
}

bool JsonFields::has(const char *key) const
{
    return find(key) != nullptr;
}

void JsonFields::fail(const QString &reason) const
{
    fail_load(m_file, reason);
}

void JsonFields::wrong_type(const char *key, const char *expected) const
{
    fail(QStringLiteral("字段 %1 应为%2").arg(QString::fromUtf8(key), QString::fromUtf8(expected)));
}

// Accepts only values stored as integers: 3 passes, while 3.0 is parsed as a double and gives
// nullopt.
static std::optional<long long> as_integer(const json::value &v)
{
    if (v.is_int64())
        return v.as_int64();
    // An unsigned value is taken only if it fits a signed 64-bit integer, so the cast cannot wrap
    // to a negative number.
    if (v.is_uint64() && v.as_uint64() <= uint64_t(INT64_MAX))
        return static_cast<long long>(v.as_uint64());
    return std::nullopt;
}

std::optional<long long> JsonFields::integer(const char *key) const
{
    const json::value *v = find(key);
    if (!v)
        return std::nullopt;
    auto i = as_integer(*v);
    if (!i)
        wrong_type(key, "整数");
    return i;
}

std::optional<double> JsonFields::number(const char *key) const
{
    const json::value *v = find(key);
    if (!v)
        return std::nullopt;
    // Needs no initial value: the one branch that leaves it unset calls wrong_type, which throws.
    double d;
    if (v->is_double())
        d = v->as_double();
    else if (auto i = as_integer(*v))
        d = double(*i);
    else
        wrong_type(key, "数字");
    if (!std::isfinite(d))
        wrong_type(key, "有限的数字");
    return d;
}

std::optional<bool> JsonFields::boolean(const char *key) const
{
    const json::value *v = find(key);
    if (!v)
        return std::nullopt;
    if (!v->is_bool())
        wrong_type(key, "布尔值");
    return v->as_bool();
}

std::optional<QString> JsonFields::text(const char *key) const
{
    const json::value *v = find(key);
    if (!v)
        return std::nullopt;
    if (!v->is_string())
        wrong_type(key, "字符串");
    const json::string &s = v->as_string();
    return QString::fromUtf8(s.data(), int(s.size()));
}

std::optional<std::vector<long long>> JsonFields::integers(const char *key) const
{
    const json::value *v = find(key);
    if (!v)
        return std::nullopt;
    // A single integer becomes a list of one, so callers handle one shape: 2 gives {2}, and [2, 5]
    // gives {2, 5}.
    if (auto i = as_integer(*v))
        return std::vector<long long>{*i};
    if (!v->is_array())
        wrong_type(key, "整数或整数列表");
    std::vector<long long> out;
    // One item of another type, null included, fails the whole member; an empty array gives an
    // empty list, which differs from nullopt.
    for (const json::value &item : v->as_array()) {
        auto i = as_integer(item);
        if (!i)
            wrong_type(key, "整数或整数列表");
        out.push_back(*i);
    }
    return out;
}

std::optional<std::vector<std::vector<long long>>> JsonFields::integer_lists(const char *key) const
{
    const json::value *v = find(key);
    if (!v)
        return std::nullopt;
    if (!v->is_array())
        wrong_type(key, "整数列表的列表");
    std::vector<std::vector<long long>> out;
    for (const json::value &list : v->as_array()) {
        // Unlike in integers(), a bare integer is not wrapped here: [[1, 2], [3]] passes, [1, 2]
        // fails.
        if (!list.is_array())
            wrong_type(key, "整数列表的列表");
        std::vector<long long> ids;
        for (const json::value &item : list.as_array()) {
            auto i = as_integer(item);
            if (!i)
                wrong_type(key, "整数列表的列表");
            ids.push_back(*i);
        }
        out.push_back(std::move(ids));
    }
    return out;
}

long long JsonFields::required_integer(const char *key) const
{
    // A wrong type has already thrown inside integer(), so an empty result means the member is
    // absent or null.
    auto i = integer(key);
    if (!i)
        fail(QStringLiteral("缺少字段 %1").arg(QString::fromUtf8(key)));
    return *i;
}

} // namespace qm::translate::local
