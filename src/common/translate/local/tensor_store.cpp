/*
 * Turns stored tensor bytes into float pointers, and holds the element type and shape helpers a
 * reader needs to fill the store. floats() checks name and shape, then hands out the stored bytes
 * themselves when they are aligned F32; otherwise it converts them on the first request and keeps
 * the result in m_converted for later ones.
 */
#include "common/translate/local/tensor_store.h"

#include "common/translate/local/load_failure.h"

#include <QStringList>
#include <cstring>

namespace qm::translate::local {

size_t dtype_size(const QString &name)
{
    if (name == QLatin1String("F64") || name == QLatin1String("I64") || name == QLatin1String("U64"))
        return 8;
    if (name == QLatin1String("F32") || name == QLatin1String("I32") || name == QLatin1String("U32"))
        return 4;
    if (name == QLatin1String("F16") || name == QLatin1String("BF16") || name == QLatin1String("I16")
        || name == QLatin1String("U16"))
        return 2;
    if (name == QLatin1String("I8") || name == QLatin1String("U8") || name == QLatin1String("BOOL"))
        return 1;
    return 0;
}

DType dtype_from_name(const QString &name)
{
    if (name == QLatin1String("F32"))
        return DType::F32;
    if (name == QLatin1String("F16"))
        return DType::F16;
    if (name == QLatin1String("BF16"))
        return DType::BF16;
    return DType::Other;
}

// Compares by division before multiplying, so the product itself cannot overflow: [3, 4] with
// limit 10 stops because 3 > 10 / 4. An empty shape, a scalar, counts as 1.
int64_t element_count(const std::vector<int64_t> &shape, int64_t limit)
{
    int64_t n = 1;
    for (int64_t dim : shape) {
        if (dim < 0)
            return -1;
        if (dim != 0 && n > limit / dim)
            return -1;
        n *= dim;
    }
    return n;
}

QString shape_text(const std::vector<int64_t> &shape)
{
    QStringList parts;
    for (int64_t dim : shape)
        parts << QString::number(dim);
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

namespace {

float half_to_float(uint16_t h)
{
    const uint32_t sign = uint32_t(h & 0x8000) << 16;
    uint32_t exp = (h >> 10) & 0x1f;
    uint32_t mant = h & 0x3ff;
    uint32_t bits;
    if (exp == 0) {
        if (mant == 0) {
            bits = sign;
        } else { // subnormal: renormalise
            // Each shift doubles the mantissa and lowers the exponent by one until the implicit
            // bit is set: 0x0001 shifts ten times, the exponent falls from 113 to 103, and the
            // result is 2^-24.
            exp = 127 - 15 + 1;
            while (!(mant & 0x400)) {
                mant <<= 1;
                --exp;
            }
            mant &= 0x3ff;
            bits = sign | (exp << 23) | (mant << 13);
        }
    } else if (exp == 31) {
        bits = sign | 0x7f800000u | (mant << 13);
    } else {
        // Moves the exponent bias from 15 to 127 and the 10 mantissa bits to the top of the 23:
        // 0x3c00 has exponent 15, which becomes 127, giving 1.0.
        bits = sign | ((exp + 127 - 15) << 23) | (mant << 13);
    }
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

} // namespace

const float *TensorStore::floats(const std::string &name, const std::vector<int64_t> &expected)
{
    auto it = m_entries.find(name);
    if (it == m_entries.end())
        fail_load(m_file, QStringLiteral("缺少张量 %1").arg(QString::fromStdString(name)));
    const TensorEntry &e = it->second;
    if (e.shape != expected)
        fail_load(m_file, QStringLiteral("张量 %1 的形状为 %2，应为 %3")
                              .arg(QString::fromStdString(name), shape_text(e.shape), shape_text(expected)));
    // Unknown types have element size 0; the floor of 1 avoids a division by zero before the
    // switch below rejects them.
    const size_t count = e.size / std::max<size_t>(1, dtype_size(e.dtype_name));
    if (e.dtype == DType::F32 && reinterpret_cast<uintptr_t>(e.bytes) % alignof(float) == 0)
        return reinterpret_cast<const float *>(e.bytes);

    auto conv = m_converted.find(name);
    if (conv != m_converted.end())
        return conv->second.data();
    std::vector<float> out(count);
    switch (e.dtype) {
    case DType::F32:
        std::memcpy(out.data(), e.bytes, count * 4);
        break;
    case DType::F16:
        for (size_t i = 0; i < count; ++i) {
            uint16_t h;
            std::memcpy(&h, e.bytes + 2 * i, 2);
            out[i] = half_to_float(h);
        }
        break;
    case DType::BF16:
        for (size_t i = 0; i < count; ++i) {
            uint16_t h;
            std::memcpy(&h, e.bytes + 2 * i, 2);
            // BF16 is the upper half of an F32, so a shift is the whole conversion: 0x3f80 becomes
            // 0x3f800000, which is 1.0.
            const uint32_t bits = uint32_t(h) << 16;
            std::memcpy(&out[i], &bits, 4);
        }
        break;
    case DType::Other:
        fail_load(m_file, QStringLiteral("张量 %1 的元素类型 %2 不受支持")
                              .arg(QString::fromStdString(name), e.dtype_name));
    }
    // Map nodes stay in place when others are inserted, so pointers handed out earlier survive
    // later conversions.
    return m_converted.emplace(name, std::move(out)).first->second.data();
}

} // namespace qm::translate::local
