#include "common/sources/ftb_quest.h"

#include "common/error.h"
#include "common/json/json.h"
#include "common/text/strings.h"
#include "common/text/utf8.h"
#include "snbt/snbt.h"
#include "snbt/writer.h"

namespace qm::sources {

const QStringList FTBQuest::end_tag = {QStringLiteral("title"), QStringLiteral("description"),
                                       QStringLiteral("subtitle"), QStringLiteral("text"),
                                       QStringLiteral("hover"), QStringLiteral("Lore"),
                                       QStringLiteral("Name")};
const QStringList FTBQuest::stop_tag = {QStringLiteral("{image:"), QStringLiteral("{@pagebreak}")};

namespace {

// The path as a path object prints it: runs of "/" become one and "." segments go, ".." stays;
// exactly two leading slashes are kept, as POSIX leaves their meaning open.
QString path_text(const QString &p)
{
    const QStringList parts = p.split(QLatin1Char('/'));
    QString root;
    if (p.startsWith(QLatin1String("//")) && !p.startsWith(QLatin1String("///")))
        root = QStringLiteral("//");
    else if (p.startsWith(QLatin1Char('/')))
        root = QStringLiteral("/");
    QStringList kept;
    for (const QString &part : parts) {
        if (!part.isEmpty() && part != QLatin1String("."))
            kept.append(part);
    }
    const QString joined = root + kept.join(QLatin1Char('/'));
    return joined.isEmpty() ? QStringLiteral(".") : joined;
}

// Universal line ends: CR LF and a lone CR both become LF.
QString to_line_feeds(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// A line that ends with a comma, with no double quote right after the line feed.
bool comma_layout(const QString &text)
{
    for (int at = text.indexOf(QLatin1String(",\n")); at >= 0; at = text.indexOf(QLatin1String(",\n"), at + 1)) {
        if (at + 2 >= text.size() || text[at + 2] != QLatin1Char('"'))
            return true;
    }
    return false;
}

bool has_non_space(const QString &text)
{
    for (const QChar c : text) {
        if (!text::is_unicode_space(c.unicode()))
            return true;
    }
    return false;
}

// Present: the top dictionary holds the key, spelled exactly, with a value that is not empty.
bool present(const snbt::Dict &top, const QString &key)
{
    const snbt::Value *v = top.find(key);
    if (!v)
        return false;
    if (const snbt::Text *t = v->asText())
        return !t->value.isEmpty();
    if (const snbt::List *l = v->asList())
        return !l->empty();
    return !v->dict().empty();
}

// Same kinds, dictionary keys and list lengths all the way down; texts may differ.
bool same_shape(const snbt::Value &a, const snbt::Value &b)
{
    if (a.kind() != b.kind())
        return false;
    if (const snbt::List *la = a.asList()) {
        const snbt::List &lb = b.list();
        if (la->size() != lb.size())
            return false;
        for (std::size_t i = 0; i < la->size(); ++i) {
            if (!same_shape((*la)[i], lb[i]))
                return false;
        }
        return true;
    }
    if (const snbt::Dict *da = a.asDict()) {
        const snbt::Dict &db = b.dict();
        if (da->size() != db.size())
            return false;
        for (std::size_t i = 0; i < da->size(); ++i) {
            // The writer quotes a key that would not read back bare; read again, it is that text.
            const QString &ka = da->at(i).key(), &kb = db.at(i).key();
            if ((ka != kb && snbt::formatter::written_key(ka) != snbt::formatter::written_key(kb))
                || !same_shape(da->at(i).value, db.at(i).value))
                return false;
        }
        return true;
    }
    return true;
}

} // namespace

FTBQuest::FTBQuest(const QString &p) : m_input_path(p)
{
    parse_quest_file(p);
    trans_lang();
}

FTBQuest::FTBQuest(const QString &p, const QString &quest_name) : m_input_path(p)
{
    parse_quest_file(p);
    m_quest_name = quest_name;
    trans_lang();
}

QString FTBQuest::input_path_text() const
{
    return path_text(m_input_path);
}

void FTBQuest::parse_quest_file(const QString &p)
{
    const QString normal = path_text(p);
    const QString name = normal.mid(normal.lastIndexOf(QLatin1Char('/')) + 1);
    if (!name.endsWith(QLatin1String(".snbt")))
        throw Error(QStringLiteral("不支持的任务类型！"));
    m_quest_type = 0;
    m_quest_name = QString(name).remove(QLatin1String(".snbt"));

    const QString text = to_line_feeds(text::read_text_file(p));
    // Real quests give keys and tabs of a few times their own length at most.
    m_grown_limit = 8 * qint64(text.size()) + (1 << 20);
    if (comma_layout(text))
        m_quest_type = 1;

    // A byte-order mark (Windows editors write one, a file saved twice may hold two) stays in
    // the decoded text, but it must not reach the reader glued to the opening brace: the reader
    // would take "\uFEFF{" for one bare word and lose the brace, then either find no dictionary
    // or, worse, take the first nested dictionary for the whole quest. Standing apart, a mark is
    // only text before the quest, which the reader passes over, as it does when a line break
    // follows the mark.
    QStringView document(text);
    while (document.startsWith(QChar(0xFEFF)))
        document = document.mid(1);

    std::optional<snbt::Value> tree;
    try {
        tree = snbt::loads(document);
    } catch (const std::exception &) {
        // The reader's own wording means nothing to a translator.
        throw Error(QStringLiteral("调用 SNBT 解析器读取 %1 时出错：可能是运行环境版本过旧，或文件存在其他问题").arg(p));
    }
    if (!tree || !tree->isDict())
        throw Error(QStringLiteral("任务文件 %1 的顶层不是字典，无法识别为 FTB 任务").arg(p));
    m_quest = std::move(*tree);
}

void FTBQuest::trans_lang()
{
    const snbt::Dict &top = m_quest.dict();
    if (present(top, QStringLiteral("chapter_groups")))
        m_kind = QStringLiteral("chapter_groups");
    else if (present(top, QStringLiteral("loot_size")))
        m_kind = QStringLiteral("reward_tables");
    else if (present(top, QStringLiteral("disable_gui")))
        m_kind = QStringLiteral("data");
    else
        m_kind = QStringLiteral("chapter");

    QStringList prefix = {QStringLiteral("ftbquests"), m_kind, m_quest_name};
    dfs(m_quest, prefix, false);
    m_lang.set_lang(std::move(m_key_table), input_path_text());
    m_key_table = boost::json::object();
}

void FTBQuest::dfs(snbt::Value &data, QStringList &prefix, bool flag)
{
    // Siblings share one path list: each call puts its own element on and takes it off again.
    if (snbt::Dict *dict = data.asDict()) {
        ++m_level;
        for (snbt::DictEntry &entry : *dict) {
            grow(m_level);
            prefix.append(entry.key());
            dfs(entry.value, prefix, false);
            prefix.removeLast();
        }
        --m_level;
        return;
    }
    if (snbt::List *list = data.asList()) {
        const bool numbered = list->size() > 1;
        ++m_level;
        for (std::size_t i = 0; i < list->size(); ++i) {
            grow(m_level);
            if (numbered)
                prefix.append(QString::number(i + 1));
            dfs((*list)[i], prefix, true);
            if (numbered)
                prefix.removeLast();
        }
        --m_level;
        return;
    }
    const QString &text = data.text().value;
    const int n = prefix.size();
    const bool textField = end_tag.contains(prefix[n - 1]) || (flag && n >= 2 && end_tag.contains(prefix[n - 2]));
    if (!textField || !has_non_space(text))
        return;
    for (const QString &stop : stop_tag) {
        if (text.contains(stop))
            return;
    }
    const QString key = prefix.join(QLatin1Char('.'));
    grow(key.size());
    m_key_table.insert_or_assign(json::to_json_string(key), json::to_json_value(text));
    // The key sits between the writer's double quotes: a quote from a quoted key must not end them.
    data.setText(QLatin1Char('{') + escape_quoted(key) + QLatin1Char('}'));
}

void FTBQuest::grow(qint64 chars)
{
    m_grown += chars;
    if (m_grown > m_grown_limit)
        throw Error(QStringLiteral("任务文件 %1 的本地化键与缩进共超过 %2 个字符，远超文件本身：嵌套过深或键名过长，不像正常的任务文件")
                        .arg(m_input_path)
                        .arg(m_grown_limit));
}

QString FTBQuest::back_fill(const Translations &lang_) const
{
    QString filled;
    try {
        filled = fill_placeholders(snbt::dumps(m_quest), lang_);
    } catch (const Error &e) {
        throw Error(QStringLiteral("任务文件 %1：%2").arg(m_input_path, e.message()));
    }
    std::optional<snbt::Value> again;
    try {
        again = snbt::loads(filled);
    } catch (const std::exception &) {
    }
    if (!again || !same_shape(*again, m_quest))
        throw Error(QStringLiteral("回填后的任务文件 %1 结构与本地化任务不一致，已停止回填").arg(m_input_path));
    return filled;
}

} // namespace qm::sources
