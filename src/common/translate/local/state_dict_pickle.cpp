/*
 * Interprets a pickle stream as a small stack machine and returns descriptions of the tensors it
 * names, without touching their weight data. The loop in run reads one opcode at a time, and
 * values move between the stack, the marks and the memo as shared references. Calls and globals
 * are matched against a fixed list and only ever build plain Value objects. Limits on values, memo
 * entries, stack size and nesting bound what a stream can make it allocate. The finished root must
 * be a flat dictionary from strings to tensors.
 */
#include "common/translate/local/state_dict_pickle.h"

#include "common/translate/local/load_failure.h"

#include <cstring>
#include <map>
#include <memory>

namespace qm::translate::local {

namespace {

// Values are immutable once built, except containers filled by SETITEM(S)/APPEND(S).
struct Value;
using Ref = std::shared_ptr<Value>;

enum class Kind { None, Bool, Int, Float, Str, Tuple, List, Dict, Global, Storage, Tensor };

// The callables and types a state dict may name.
enum class Global { OrderedDict, RebuildTensor, StorageType };

// One struct serves every kind, and only the fields belonging to `kind` carry meaning; Bool keeps
// 0 or 1 in `i`. Code must therefore test `kind` before it reads anything else.
struct Value
{
    Kind kind = Kind::None;
    int64_t i = 0;
    double f = 0;
    std::string s;                       // Str; storage dtype name for Global StorageType
    Global global = Global::OrderedDict;
    std::vector<Ref> items;              // Tuple, List
    std::vector<std::pair<Ref, Ref>> entries; // Dict
    PickledTensor tensor;                // Storage (key, dtype, elements) and Tensor
    // A value with no children has depth 1, so a tuple of integers has depth 2.
    int depth = 1;
    // Set once the value sits inside another one: from then on it never changes, so no
    // cycle can form and `depth` stays exact.
    bool frozen = false;
};

// Nesting is bounded so that the destructors never recurse deeply.
constexpr int kMaxDepth = 32;
// A state dict takes a dozen values and memo entries per tensor. Each value costs a few
// hundred bytes, so a stream of one-byte opcodes could otherwise build gigabytes.
constexpr size_t kMaxValues = 1 << 19;
constexpr size_t kMaxMemo = 1 << 19;

// Holds raw pointers into the byte array, which must outlive the object and stay unchanged during
// run. One instance reads one stream, as the position, stack and memo are never reset.
class Unpickler
{
public:
    Unpickler(const QByteArray &bytes, const QString &file)
        : m_p(reinterpret_cast<const unsigned char *>(bytes.constData())), m_end(m_p + bytes.size()), m_file(file)
    {
    }

    Ref run();

private:
    [[noreturn]] void fail(const QString &why) const { fail_load(m_file, QStringLiteral("权重数据无法解析：%1").arg(why)); }

    // Every fixed-size read goes through here, so the bounds check sits in one place. The
    // remaining length is compared with n, rather than m_p + n with m_end, because that sum could
    // overflow.
    const unsigned char *take(size_t n)
    {
        if (size_t(m_end - m_p) < n)
            fail(QStringLiteral("数据被截断"));
        const unsigned char *at = m_p;
        m_p += n;
        return at;
    }
    // Reads an unsigned little-endian number of at most 8 bytes, starting from its last byte: 34
    // 12 in hex gives 0x1234. Signed opcodes must extend the sign themselves.
    uint64_t le(size_t n)
    {
        const unsigned char *b = take(n);
        uint64_t v = 0;
        for (size_t k = n; k-- > 0;)
            v = (v << 8) | b[k];
        return v;
    }
    std::string bytes(uint64_t n)
    {
        // Compared as 64 bits before the cast, since an 8-byte length could be cut short where
        // size_t is narrower.
        if (n > uint64_t(m_end - m_p))
            fail(QStringLiteral("数据被截断"));
        const unsigned char *b = take(size_t(n));
        return std::string(reinterpret_cast<const char *>(b), size_t(n));
    }
    std::string line()
    {
        const unsigned char *nl = static_cast<const unsigned char *>(std::memchr(m_p, '\n', size_t(m_end - m_p)));
        if (!nl)
            fail(QStringLiteral("数据被截断"));
        std::string s(reinterpret_cast<const char *>(m_p), size_t(nl - m_p));
        m_p = nl + 1;
        return s;
    }

    Ref make(Kind k)
    {
        // The count only grows: values already popped still use up the allowance, so it limits
        // total work as well as memory.
        if (++m_values > kMaxValues)
            fail(QStringLiteral("对象过多"));
        auto v = std::make_shared<Value>();
        v->kind = k;
        return v;
    }
    Ref integer(int64_t i)
    {
        Ref v = make(Kind::Int);
        v->i = i;
        return v;
    }
    Ref text(std::string s)
    {
        Ref v = make(Kind::Str);
        v->s = std::move(s);
        return v;
    }
    void push(Ref v)
    {
        // Fetching from the memo pushes a reference without making a value, so kMaxValues alone
        // would not bound the stack.
        if (m_stack.size() > 1000000)
            fail(QStringLiteral("栈过深"));
        m_stack.push_back(std::move(v));
    }
    Ref pop()
    {
        // A pop never reaches below the latest mark. This keeps every stored mark within the
        // stack, which pop_to_mark relies on when it forms its iterators.
        if (m_stack.size() <= m_mark_floor())
            fail(QStringLiteral("栈为空"));
        Ref v = std::move(m_stack.back());
        m_stack.pop_back();
        return v;
    }
    Ref &top()
    {
        if (m_stack.size() <= m_mark_floor())
            fail(QStringLiteral("栈为空"));
        return m_stack.back();
    }
    size_t m_mark_floor() const { return m_marks.empty() ? 0 : m_marks.back(); }
    // Returns the values above the latest mark in the order they were pushed and removes that
    // mark. Afterwards top() can again see the container that lies below it, so callers must take
    // the items first and look up the container second.
    std::vector<Ref> pop_to_mark()
    {
        if (m_marks.empty())
            fail(QStringLiteral("缺少标记"));
        const size_t at = m_marks.back();
        m_marks.pop_back();
        std::vector<Ref> out(std::make_move_iterator(m_stack.begin() + long(at)),
                             std::make_move_iterator(m_stack.end()));
        m_stack.resize(at);
        return out;
    }
    // Every link from a container to a child must pass through here. Freezing the child means a
    // later attempt to add to it fails: if a list is put in a dictionary, the dictionary can no
    // longer be put in that list. The same child may still sit in several parents.
    void nest(Value &parent, Value &child)
    {
        if (parent.frozen || &parent == &child)
            fail(QStringLiteral("不允许的对象结构"));
        child.frozen = true;
        // The deepest child decides: a parent of depth 1 that receives children of depths 1 and 3
        // ends at 4.
        parent.depth = std::max(parent.depth, child.depth + 1);
        if (parent.depth > kMaxDepth)
            fail(QStringLiteral("嵌套过深"));
    }
    Ref tuple(std::vector<Ref> items)
    {
        Ref t = make(Kind::Tuple);
        for (const Ref &item : items)
            nest(*t, *item);
        t->items = std::move(items);
        return t;
    }

    Ref global(const std::string &module, const std::string &name);
    Ref persistent(const Ref &pid);
    Ref reduce(const Ref &callable, const Ref &args);
    void set_items(Ref &dict, std::vector<Ref> items);
    // Stores a shared reference and leaves the value on the stack, so a container put in the memo
    // while empty shows its later contents too. Reusing an index replaces the old entry, which is
    // why a full memo still accepts a known index.
    void memo_put(uint64_t index)
    {
        if (m_memo.size() >= kMaxMemo && !m_memo.count(index))
            fail(QStringLiteral("备忘表过大"));
        m_memo[index] = top();
    }
    Ref memo_get(uint64_t index)
    {
        auto it = m_memo.find(index);
        if (it == m_memo.end())
            fail(QStringLiteral("引用了不存在的备忘项"));
        return it->second;
    }

    const unsigned char *m_p;
    const unsigned char *m_end;
    QString m_file;
    size_t m_values = 0;
    std::vector<Ref> m_stack;
    std::vector<size_t> m_marks;
    std::map<uint64_t, Ref> m_memo;
};

// The name is only compared with this list and never looked up anywhere else. A storage type is
// reduced to its dtype name, so torch.HalfStorage becomes a Global that carries "F16".
Ref Unpickler::global(const std::string &module, const std::string &name)
{
    static const std::map<std::string, const char *> storages = {
        {"FloatStorage", "F32"}, {"HalfStorage", "F16"}, {"BFloat16Storage", "BF16"},
        {"DoubleStorage", "F64"}, {"LongStorage", "I64"}, {"IntStorage", "I32"},
        {"ShortStorage", "I16"}, {"CharStorage", "I8"}, {"ByteStorage", "U8"}, {"BoolStorage", "BOOL"},
    };
    Ref g = make(Kind::Global);
    if (module == "collections" && name == "OrderedDict") {
        g->global = Global::OrderedDict;
    } else if (module == "torch._utils" && name == "_rebuild_tensor_v2") {
        g->global = Global::RebuildTensor;
    } else if (module == "torch" && storages.count(name)) {
        g->global = Global::StorageType;
        g->s = storages.at(name);
    } else {
        fail(QStringLiteral("不允许的对象 %1.%2")
                 .arg(QString::fromUtf8(module.data(), int(module.size())),
                      QString::fromUtf8(name.data(), int(name.size()))));
    }
    return g;
}

// ('storage', <storage type>, key, location, element count)
Ref Unpickler::persistent(const Ref &pid)
{
    // Reading items before the kind is checked is harmless, because values of other kinds have an
    // empty vector.
    const auto &it = pid->items;
    if (pid->kind != Kind::Tuple || it.size() != 5 || it[0]->kind != Kind::Str || it[0]->s != "storage"
        || it[1]->kind != Kind::Global || it[1]->global != Global::StorageType || it[2]->kind != Kind::Str
        || it[4]->kind != Kind::Int || it[4]->i < 0)
        fail(QStringLiteral("无效的存储引用"));
    // Only the key, dtype and element count are kept; the location in it[3] is ignored.
    Ref s = make(Kind::Storage);
    s->tensor.storage_key = it[2]->s;
    s->tensor.dtype_name = QString::fromLatin1(it[1]->s.c_str());
    s->tensor.storage_elements = it[4]->i;
    return s;
}

// Accepts only Int items, so a Bool or a nested tuple is refused. On failure `out` may be partly
// filled, and the caller must not use it.
static bool int_tuple(const Ref &v, std::vector<int64_t> &out)
{
    if (v->kind != Kind::Tuple)
        return false;
    out.clear();
    for (const Ref &item : v->items) {
        if (item->kind != Kind::Int)
            return false;
        out.push_back(item->i);
    }
    return true;
}

Ref Unpickler::reduce(const Ref &callable, const Ref &args)
{
    if (callable->kind != Kind::Global || args->kind != Kind::Tuple)
        fail(QStringLiteral("不允许的调用"));
    switch (callable->global) {
    case Global::OrderedDict:
        if (!args->items.empty())
            fail(QStringLiteral("不允许的调用"));
        // The result is an ordinary Dict, so later opcodes treat ordered and plain dictionaries
        // alike.
        return make(Kind::Dict);
    case Global::RebuildTensor: {
        // (storage, storage_offset, size, stride, requires_grad, backward_hooks[, metadata])
        const auto &a = args->items;
        if (a.size() < 6 || a.size() > 7 || a[0]->kind != Kind::Storage || a[1]->kind != Kind::Int)
            fail(QStringLiteral("无效的张量"));
        Ref t = make(Kind::Tensor);
        // The storage description is copied, so several tensors can share one storage key while
        // each has its own offset, shape and stride. Arguments from the fifth on are not examined.
        t->tensor = a[0]->tensor;
        t->tensor.offset = a[1]->i;
        if (!int_tuple(a[2], t->tensor.shape) || !int_tuple(a[3], t->tensor.stride)
            || t->tensor.shape.size() != t->tensor.stride.size())
            fail(QStringLiteral("无效的张量"));
        return t;
    }
    // A storage type may be named inside a storage reference but not called, so it falls through
    // to the failure below.
    case Global::StorageType:
        break;
    }
    fail(QStringLiteral("不允许的调用"));
}

void Unpickler::set_items(Ref &dict, std::vector<Ref> items)
{
    if (dict->kind != Kind::Dict || items.size() % 2 != 0)
        fail(QStringLiteral("无效的字典"));
    // Pairs are appended in stream order and a repeated key is kept as another entry. Key kinds
    // are not checked here but when the final dictionary is read.
    for (size_t k = 0; k < items.size(); k += 2) {
        nest(*dict, *items[k]);
        nest(*dict, *items[k + 1]);
        dict->entries.emplace_back(std::move(items[k]), std::move(items[k + 1]));
    }
}

// Ends only at STOP or by throwing: if the data runs out first, take reports it as cut short.
Ref Unpickler::run()
{
    for (;;) {
        const unsigned char op = *take(1);
        switch (op) {
        case 0x80: // PROTO
            if (*take(1) > 5)
                fail(QStringLiteral("协议版本过高"));
            break;
        case 0x95: // FRAME
            // The frame length is skipped, since the whole stream is already in memory.
            take(8);
            break;
        case '.': { // STOP
            Ref result = pop();
            // A well-formed stream leaves exactly one value, so anything left over is refused.
            if (!m_stack.empty() || !m_marks.empty())
                fail(QStringLiteral("数据结尾无效"));
            return result;
        }
        case '(': // MARK
            m_marks.push_back(m_stack.size());
            break;
        case 'N':
            push(make(Kind::None));
            break;
        case 0x88:
        case 0x89: {
            Ref b = make(Kind::Bool);
            b->i = op == 0x88;
            push(b);
            break;
        }
        case 'J':
            // The cast through int32_t restores the sign: FF FF FF FF becomes -1. K and M below
            // are unsigned and need no such step.
            push(integer(int32_t(uint32_t(le(4)))));
            break;
        case 'K':
            push(integer(int64_t(le(1))));
            break;
        case 'M':
            push(integer(int64_t(le(2))));
            break;
        case 0x8a: { // LONG1: little-endian two's complement of n bytes
            const uint64_t n = le(1);
            if (n > 8)
                fail(QStringLiteral("整数过大"));
            uint64_t v = n ? le(size_t(n)) : 0;
            // Copies the sign bit upwards: one byte FF reads as 255, its top bit is set, and
            // filling the bits above gives -1. Eight bytes already fill the value, and shifting by
            // 64 would be undefined, hence n < 8. Zero bytes mean 0.
            if (n > 0 && n < 8 && (v >> (8 * n - 1)) & 1)
                v |= ~uint64_t(0) << (8 * n);
            push(integer(int64_t(v)));
            break;
        }
        case 'G': { // BINFLOAT, big-endian
            const unsigned char *b = take(8);
            uint64_t bits = 0;
            for (int k = 0; k < 8; ++k)
                bits = (bits << 8) | b[k];
            Ref f = make(Kind::Float);
            // The bits are assembled as a number first and then copied, so the result does not
            // depend on the machine's byte order.
            std::memcpy(&f->f, &bits, 8);
            push(f);
            break;
        }
        case 0x8c: // SHORT_BINUNICODE
            push(text(bytes(le(1))));
            break;
        case 'X': // BINUNICODE
            push(text(bytes(le(4))));
            break;
        case 0x8d: // BINUNICODE8
            push(text(bytes(le(8))));
            break;
        case 'U': // SHORT_BINSTRING
            push(text(bytes(le(1))));
            break;
        case 'T': // BINSTRING
            push(text(bytes(le(4))));
            break;
        case ')':
            push(make(Kind::Tuple));
            break;
        case ']':
            push(make(Kind::List));
            break;
        case '}':
            push(make(Kind::Dict));
            break;
        case 't':
            push(tuple(pop_to_mark()));
            break;
        case 0x85: {
            Ref a = pop();
            push(tuple({a}));
            break;
        }
        case 0x86: {
            // The last value pushed comes off first, so the names are filled in reverse to give
            // the tuple its original order.
            Ref b = pop(), a = pop();
            push(tuple({a, b}));
            break;
        }
        case 0x87: {
            Ref c = pop(), b = pop(), a = pop();
            push(tuple({a, b, c}));
            break;
        }
        case 'c': { // GLOBAL "module\nname\n"
            std::string module = line();
            std::string name = line();
            push(global(module, name));
            break;
        }
        case 0x93: { // STACK_GLOBAL
            Ref name = pop(), module = pop();
            if (name->kind != Kind::Str || module->kind != Kind::Str)
                fail(QStringLiteral("无效的全局名"));
            push(global(module->s, name->s));
            break;
        }
        case 'Q': { // BINPERSID
            Ref pid = pop();
            push(persistent(pid));
            break;
        }
        case 'R': { // REDUCE
            Ref args = pop(), callable = pop();
            push(reduce(callable, args));
            break;
        }
        case 'b': { // BUILD: only the ordered dict's attributes (_metadata), which we ignore
            // The state is taken off and dropped, and the dictionary stays on the stack as the
            // result.
            Ref state = pop();
            if (top()->kind != Kind::Dict)
                fail(QStringLiteral("不允许的对象状态"));
            break;
        }
        case 's': {
            Ref value = pop(), key = pop();
            set_items(top(), {key, value});
            break;
        }
        case 'u': {
            // The items must leave the stack first: while their mark stands, top() cannot reach
            // the dictionary beneath it.
            std::vector<Ref> items = pop_to_mark();
            set_items(top(), std::move(items));
            break;
        }
        case 'a': {
            Ref item = pop();
            Ref &list = top();
            if (list->kind != Kind::List)
                fail(QStringLiteral("无效的列表"));
            nest(*list, *item);
            list->items.push_back(item);
            break;
        }
        case 'e': {
            std::vector<Ref> items = pop_to_mark();
            Ref &list = top();
            if (list->kind != Kind::List)
                fail(QStringLiteral("无效的列表"));
            for (Ref &item : items) {
                nest(*list, *item);
                list->items.push_back(std::move(item));
            }
            break;
        }
        case 'q':
            memo_put(le(1));
            break;
        case 'r':
            memo_put(le(4));
            break;
        case 0x94:
            // This opcode carries no index; the next one is implied by the number of entries, so
            // the first value stored this way in an empty memo gets 0.
            memo_put(m_memo.size());
            break;
        case 'h':
            // Pushes the same object and not a copy, so filling a container fetched this way
            // changes it everywhere it is referenced.
            push(memo_get(le(1)));
            break;
        case 'j':
            push(memo_get(le(4)));
            break;
        case '0':
            pop();
            break;
        default:
            fail(QStringLiteral("不支持的操作码 0x%1").arg(op, 2, 16, QLatin1Char('0')));
        }
    }
}

} // namespace

// Entries come back in stream order, and an empty dictionary gives an empty list. One value that
// is not a tensor fails the whole read, so a dictionary that wraps the weights in an inner
// dictionary is refused.
std::vector<PickledTensor> read_state_dict_pickle(const QByteArray &bytes, const QString &file)
{
    Unpickler unpickler(bytes, file);
    Ref root = unpickler.run();
    if (root->kind != Kind::Dict)
        fail_load(file, QStringLiteral("权重数据不是张量字典"));
    std::vector<PickledTensor> out;
    for (const auto &[key, value] : root->entries) {
        if (key->kind != Kind::Str || value->kind != Kind::Tensor)
            fail_load(file, QStringLiteral("权重数据不是张量字典"));
        // Copied rather than moved, because two keys may refer to the same Tensor through the
        // memo; moving would leave the second one empty. The name is set on the copy, so each key
        // keeps its own.
        PickledTensor t = value->tensor;
        t.name = key->s;
        out.push_back(std::move(t));
    }
    return out;
}

} // namespace qm::translate::local
