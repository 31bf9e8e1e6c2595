#include "common/sources/better_quest.h"

#include "common/error.h"
#include "common/json/json.h"
#include "common/text/utf8.h"

namespace qm::sources {

namespace {

bool contains(boost::json::string_view name, std::string_view part)
{
    return std::string_view(name.data(), name.size()).find(part) != std::string_view::npos;
}

// Takes from `budget` the blanks that dumps puts before each line of `value` standing at
// `level`; false once the budget is spent. Deep nesting over many values would otherwise make
// the written database many times larger than the file.
bool indent_fits(const boost::json::value &value, qint64 level, qint64 &budget)
{
    if (const boost::json::object *object = value.if_object()) {
        for (const auto &member : *object) {
            budget -= level + 1;
            if (budget < 0 || !indent_fits(member.value(), level + 1, budget))
                return false;
        }
    } else if (const boost::json::array *array = value.if_array()) {
        for (const boost::json::value &element : *array) {
            budget -= level + 1;
            if (budget < 0 || !indent_fits(element, level + 1, budget))
                return false;
        }
    }
    return true;
}

} // namespace

BetterQuest::BetterQuest(const QString &p) : m_input_path(p)
{
    const QByteArray bytes = text::read_file_bytes(p);
    // The reader knows positions, not files: a pack holds many databases.
    try {
        m_quest = json::parse(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    } catch (const Error &e) {
        throw Error(QStringLiteral("任务数据库 %1：%2").arg(p, e.message()));
    }
    if (!m_quest.is_object())
        throw Error(QStringLiteral("任务数据库 %1 的顶层不是 JSON 对象").arg(p));
    // Real databases indent to a few times their own length at most.
    qint64 budget = 8 * qint64(bytes.size()) + (1 << 20);
    if (!indent_fits(m_quest, 0, budget))
        throw Error(QStringLiteral("任务数据库 %1 嵌套过深，写出时的缩进将远超文件本身，不像正常的任务数据库").arg(p));
    Walk walk;
    try {
        traverse_trans(m_quest.as_object(), walk);
    } catch (const Error &e) {
        throw Error(QStringLiteral("任务数据库 %1：%2").arg(p, e.message()));
    }
    m_lang.set_lang(std::move(walk.key_value), p);
}

void BetterQuest::traverse_trans(boost::json::object &dictionary, Walk &walk)
{
    traverse(dictionary, walk, 0);
}

void BetterQuest::traverse(boost::json::object &dictionary, Walk &walk, std::size_t depth)
{
    // The reader already bounds nesting; a tree built some other way is bounded here too.
    if (depth > json::MAX_DEPTH)
        throw Error(QStringLiteral("任务数据库嵌套过深（超过 %1 层）").arg(json::MAX_DEPTH));
    for (auto &member : dictionary) {
        boost::json::value &value = member.value();
        if (value.is_object()) {
            traverse(value.as_object(), walk, depth + 1);
            continue;
        }
        if (const auto text = qm::json::string_text(value); text && text->empty())
            continue;
        std::string key;
        if (contains(member.key(), "name:"))
            key = "bq.name." + std::to_string(walk.name_index++);
        else if (contains(member.key(), "desc:"))
            key = "bq.desc." + std::to_string(walk.desc_index++);
        else
            continue;
        walk.key_value.insert_or_assign(key, std::move(value));
        value = boost::json::string(key);
    }
}

QString BetterQuest::dumps(const boost::json::value &dic)
{
    return QString::fromStdString(json::dumps(dic, 1));
}

} // namespace qm::sources
