/*
 * Answers lookups by index and by exact key straight from a glossary image. A key is hashed to
 * find its entry, and the entry's rendering list is built on first request and then kept in lazy
 * slots, so const lookups may fill it from several threads.
 */
#include "common/glossary/terms.h"

#include "common/error.h"
#include "common/glossary/builtin_image.h"
#include "common/glossary/image.h"

namespace qm::glossary {

using namespace image_format;

Terms::Terms(std::shared_ptr<const Image> image) : m_image(std::move(image))
{
    // Must come before the next statement, which already reads the image.
    if (!m_image)
        throw qm::Error(QStringLiteral("术语库数据缺失。"));
    m_lists = std::make_unique<LazySlots<QStringList>>(m_image->entries());
}

Terms::Terms(Terms &&other) noexcept = default;

Terms::~Terms() = default;

qsizetype Terms::size() const
{
    return m_image->entries();
}

QString Terms::key(qsizetype i) const
{
    if (i < 0 || i >= size())
        return {};
    return m_image->key(std::uint32_t(i));
}

QStringList Terms::renderings(qsizetype i) const
{
    // The image accessors do no range check, so a bad index has to stop here.
    if (i < 0 || i >= size())
        return {};
    if (const QStringList *list = m_lists->get(std::size_t(i)))
        return *list;
    auto made = std::make_unique<QStringList>();
    const std::uint32_t first = m_image->entry_renderings()[i], last = m_image->entry_renderings()[i + 1];
    made->reserve(int(last - first));
    for (std::uint32_t r = first; r < last; ++r)
        made->append(m_image->rendering(r));
    // Two threads may both build the list; the first one published stays and the other is dropped,
    // so the result is read from the slot.
    return *m_lists->publish(std::size_t(i), std::move(made));
}

qsizetype Terms::index_of(const QString &key) const
{
    const Image &img = *m_image;
    const auto *k = reinterpret_cast<const char16_t *>(key.constData());
    const std::size_t n = std::size_t(key.size());
    // Works as a remainder only because the slot count is a power of two.
    const std::uint32_t mask = img.hash_slots() - 1;
    // Must be the builder's hash over the same units; the match is exact, including case.
    std::uint32_t h = hash_key(k, n) & mask;
    // Every probe ends: the image always keeps free slots.
    for (std::uint32_t probes = 0; probes < img.hash_slots(); ++probes, h = (h + 1) & mask) {
        const std::uint32_t e = img.hash()[h];
        if (e == NONE)
            return -1;
        const std::uint32_t begin = img.key_start()[e], end = img.key_start()[e + 1];
        if (end - begin == n && std::equal(k, k + n, img.key_text() + begin))
            return e;
    }
    return -1;
}

std::optional<QStringList> Terms::value(const QString &key) const
{
    const qsizetype i = index_of(key);
    if (i < 0)
        return std::nullopt;
    return renderings(i);
}

const Terms &TERMS()
{
    // Built once, on the first call, even if threads race for it.
    static const Terms terms(Image::open_builtin(builtin_image()));
    return terms;
}

} // namespace qm::glossary
