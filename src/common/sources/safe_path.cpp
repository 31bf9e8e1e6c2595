/*
 * Checks outside names one by one, joins them under a root and then tests the cleaned result again
 * as text; the file system is not consulted, so links are not resolved.
 */
#include "common/sources/safe_path.h"

#include "common/error.h"

#include <QDir>

namespace qm::sources {

bool is_safe_component(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        // The ranges are the control characters below space, DELETE, and 0x80 to 0x9f.
        if (u == u'/' || u == u'\\' || u == u':' || u < 0x20 || u == 0x7f || (u >= 0x80 && u < 0xa0))
            return false;
    }
    return true;
}

QString join_inside(const QString &root, const QStringList &components)
{
    for (const QString &part : components) {
        if (!is_safe_component(part))
            throw Error(QStringLiteral("不安全的文件名“%1”：不能用作工作目录下的路径").arg(part));
    }
    // An empty root is the current folder, as a relative path.
    QString base = QDir::cleanPath(root);
    if (base.isEmpty())
        base = QStringLiteral(".");
    const QString joined = components.join(QLatin1Char('/'));
    const QString target = QDir::cleanPath(base == QLatin1String(".") ? joined : base + QLatin1Char('/') + joined);
    // Safe components cannot climb out lexically; the check guards the join itself.
    bool inside;
    if (base == QLatin1String(".")) {
        inside = !target.isEmpty() && target != QLatin1String(".") && target != QLatin1String("..")
                 && !target.startsWith(QLatin1String("../")) && !QDir::isAbsolutePath(target);
    } else {
        // The closing slash keeps a sibling out: for root "work", "work2/a" does not start with
        // "work/". A root of "/" has its slash already.
        const QString prefix = base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/');
        inside = target.startsWith(prefix) && target.size() > prefix.size();
    }
    // An empty list passes the loop above untested and would name the root itself, so it is
    // refused here.
    if (components.isEmpty() || !inside)
        throw Error(QStringLiteral("路径“%1”不在工作目录“%2”之内").arg(target, root));
    return target;
}

} // namespace qm::sources
