#include "TextOrder.h"

#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <utility>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace TextOrder {

namespace {

constexpr size_t HeadSize = std::tuple_size_v<Head>;

// Below this many lines a run is put in order in place: each line moved back past those that
// come after it.
constexpr size_t ShortRun = 16;

// The characters that vary, first to last, packed into one word of 64 bits as long as they
// fit, with `indexBits` at its bottom for the line's place. Dropping a character that is the
// same in every line changes no order, and neither does taking each one's rank less the
// lowest: the words order the lines as the start of their heads does; the rest of the heads,
// from `restFrom` on, decides between lines whose words tie. Each character's part of the
// word is looked up in a table of its own (its rank less the lowest, shifted in place), so
// that a word is made of independent lookups, without a chain of shifts.
struct Packing
{
    struct Field
    {
        quint8 at;
        std::array<quint64, 256> part;
    };
    std::vector<Field> fields;
    int bits = 0; // above the place
    size_t restFrom = HeadSize;

    quint64 word(const Head &head) const
    {
        quint64 key = 0;
        for (const Field &f : fields)
            key |= f.part[head[f.at]];
        return key;
    }
};

Packing packingOf(const std::vector<Head> &heads, int indexBits)
{
    // The lowest and highest rank of each character over every line, sixteen at a time.
    Head low, high;
    low.fill(0xFF);
    high.fill(0);
#ifdef __SSE2__
    static_assert(HeadSize % 16 == 0);
    for (size_t c = 0; c < HeadSize; c += 16) {
        __m128i lo = _mm_set1_epi8(char(0xFF));
        __m128i hi = _mm_setzero_si128();
        for (const Head &head : heads) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(head.data() + c));
            lo = _mm_min_epu8(lo, v);
            hi = _mm_max_epu8(hi, v);
        }
        _mm_storeu_si128(reinterpret_cast<__m128i *>(low.data() + c), lo);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(high.data() + c), hi);
    }
#else
    for (const Head &head : heads) {
        for (size_t c = 0; c < HeadSize; ++c) {
            low[c] = std::min(low[c], head[c]);
            high[c] = std::max(high[c], head[c]);
        }
    }
#endif
    Packing p;
    std::vector<std::pair<size_t, int>> taken; // character, width
    for (size_t c = 0; c < HeadSize; ++c) {
        if (high[c] == low[c])
            continue;
        const int width = std::bit_width(unsigned(high[c] - low[c]));
        if (p.bits + width > 64 - indexBits) {
            p.restFrom = c;
            break;
        }
        taken.push_back({c, width});
        p.bits += width;
    }
    // The first character goes highest, each shifted above those after it and the place.
    int shift = indexBits + p.bits;
    for (const auto &[c, width] : taken) {
        shift -= width;
        Packing::Field f{quint8(c), {}};
        for (int rank = low[c]; rank <= high[c]; ++rank)
            f.part[size_t(rank)] = quint64(rank - low[c]) << shift;
        p.fields.push_back(f);
    }
    return p;
}

// A least significant digit first radix sort of bits [shift, shift + bits) of the n items,
// digits of at most 11 bits (their counts stay in the first level cache), through `spare`
// of n items. Each pass is stable, so items whose bits tie keep their order. Returns where
// the sorted items are: `items` or `spare`.
quint64 *radixSort(quint64 *items, quint64 *spare, size_t n, int shift, int bits)
{
    constexpr int MaxDigit = 11;
    const int passes = (bits + MaxDigit - 1) / MaxDigit;
    const int digit = passes > 0 ? (bits + passes - 1) / passes : 0;
    quint32 counts[size_t(1) << MaxDigit];
    for (int pass = 0; pass < passes; ++pass) {
        const int at = shift + pass * digit;
        const int width = std::min(digit, bits - pass * digit);
        const quint64 mask = (quint64(1) << width) - 1;
        const size_t buckets = size_t(1) << width;
        std::fill(counts, counts + buckets, 0);
        for (size_t k = 0; k < n; ++k)
            ++counts[size_t(items[k] >> at & mask)];
        quint32 sum = 0;
        for (size_t b = 0; b < buckets; ++b)
            sum += std::exchange(counts[b], sum);
        for (size_t k = 0; k < n; ++k)
            spare[counts[size_t(items[k] >> at & mask)]++] = items[k];
        std::swap(items, spare);
    }
    return items;
}

} // namespace

std::vector<quint32> sorted(std::vector<Head> heads, const Lines &text)
{
    const size_t n = heads.size();
    std::vector<quint32> order(n);
    if (n == 0)
        return order;
    const int indexBits = std::max(1, int(std::bit_width(n - 1)));
    const Packing p = packingOf(heads, indexBits);
    // The word, with the line's place below it, is radix sorted; the rest of each head is
    // kept aside by place, as big-endian words, for the few lines whose words tie.
    auto items = std::make_unique_for_overwrite<quint64[]>(n);
    auto spare = std::make_unique_for_overwrite<quint64[]>(n);
    for (size_t k = 0; k < n; ++k)
        items[k] = p.word(heads[k]) | k;
    const size_t restWords = (HeadSize - p.restFrom + 7) / 8;
    std::vector<quint64> rest(n * restWords);
    for (size_t k = 0; k < n; ++k) {
        Head tail{};
        std::copy(heads[k].begin() + qsizetype(p.restFrom), heads[k].end(), tail.begin());
        for (size_t w = 0; w < restWords; ++w) {
            quint64 word;
            std::memcpy(&word, tail.data() + 8 * w, 8);
            rest[k * restWords + w] = qFromBigEndian(word);
        }
    }
    const quint64 *done = radixSort(items.get(), spare.get(), n, indexBits, p.bits);
    const quint64 placeMask = (quint64(1) << indexBits) - 1;
    for (size_t k = 0; k < n; ++k)
        order[k] = quint32(done[k] & placeMask);

    // Lines whose first words tie: by the words after them, then, where every word ties (the
    // heads are alike), by their texts. Those texts are no longer in the cache: they are asked
    // for a few lines ahead.
    auto restLess = [&](quint32 a, quint32 b) {
        for (size_t w = 0; w < restWords; ++w) {
            const quint64 x = rest[a * restWords + w];
            const quint64 y = rest[b * restWords + w];
            if (x != y)
                return x < y ? -1 : 1;
        }
        return 0;
    };
    auto less = [&](quint32 a, quint32 b) {
        const int c = restLess(a, b);
        return c != 0 ? c < 0 : text.before(a, b);
    };
    auto firstWord = [&](size_t k) { return done[k] >> indexBits; };
    constexpr size_t Ahead = 32;
    size_t probe = 1;
    for (size_t run = 0; run < n;) {
        for (; probe < n && probe < run + Ahead; ++probe) {
            if (firstWord(probe) == firstWord(probe - 1) &&
                restLess(order[probe], order[probe - 1]) == 0) {
                text.prefetch(order[probe - 1]);
                text.prefetch(order[probe]);
            }
        }
        size_t end = run + 1;
        while (end < n && firstWord(end) == firstWord(run))
            ++end;
        quint32 *first = order.data() + run;
        quint32 *last = order.data() + end;
        if (end - run > ShortRun) {
            std::stable_sort(first, last, less);
        } else if (end - run > 1) {
            // A few lines, in their own order, their rests side by side: each moved back past
            // those that come after it.
            struct Entry
            {
                std::array<quint64, HeadSize / 8> rest;
                quint32 line;
            };
            std::array<Entry, ShortRun> entries; // filled below, as far as the run goes
            const size_t count = size_t(last - first);
            for (size_t j = 0; j < count; ++j) {
                entries[j].line = first[j];
                std::copy_n(rest.begin() + qsizetype(first[j] * restWords), restWords,
                            entries[j].rest.begin());
            }
            auto before = [&](const Entry &a, const Entry &b) {
                for (size_t w = 0; w < restWords; ++w) {
                    if (a.rest[w] != b.rest[w])
                        return a.rest[w] < b.rest[w];
                }
                return text.before(a.line, b.line);
            };
            for (size_t i = 1; i < count; ++i) {
                const Entry moving = entries[i];
                size_t at = i;
                for (; at > 0 && before(moving, entries[at - 1]); --at)
                    entries[at] = entries[at - 1];
                entries[at] = moving;
            }
            for (size_t j = 0; j < count; ++j)
                first[j] = entries[j].line;
        }
        run = end;
    }
    return order;
}

} // namespace TextOrder
