// Placeholder bodies so that callers can build against the glossary interface.
#include "common/glossary/aca.h"
#include "common/glossary/fuzzy.h"
#include "common/glossary/terms.h"
#include "common/text/lower.h"

namespace qm::glossary {

// An empty but complete type is enough for make_shared in TERMS(); image.h is not included here.
class Image
{
};

// Takes a null image too, as no method below reads it.
Terms::Terms(std::shared_ptr<const Image> image) : m_image(std::move(image)) {}
qsizetype Terms::size() const { return 0; }
QString Terms::key(qsizetype) const { return {}; }
QStringList Terms::renderings(qsizetype) const { return {}; }
// Agrees with a size of 0: no key has an index, and value() is empty for each.
qsizetype Terms::index_of(const QString &) const { return -1; }
std::optional<QStringList> Terms::value(const QString &) const { return std::nullopt; }

const Terms &TERMS()
{
    static const Terms terms(std::make_shared<Image>());
    return terms;
}

ACA::ACA() : m_terms(&TERMS()) {}
// Only the address is kept, so the terms must outlive the matcher.
ACA::ACA(const Terms &terms) : m_terms(&terms) {}
std::vector<Hit> ACA::find(const QString &) const { return {}; }
qsizetype ACA::key_count() const { return 0; }
// The root counts as a node even without keys.
qsizetype ACA::node_count() const { return 1; }

// Calling this early moves the construction of the shared matcher out of its first use.
void init_global_aca() { global_aca(); }
const ACA &global_aca()
{
    static const ACA aca;
    return aca;
}

std::vector<SimilarTerm> find_similar_terms(const QString &, const Terms &) { return {}; }
int matching_characters(std::u32string_view, std::u32string_view) { return 0; }

} // namespace qm::glossary

namespace qm::text {
QString py_lower(const QString &text) { return text.toLower(); }
} // namespace qm::text
