#include "TextOrder.h"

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

// Every character that varies, first to last, packed into words of 64 bits: the first word
// keeps `indexBits` at its bottom for the line's place, a character never straddles two
// words. Dropping a character that is the same in every line changes no order, and neither
// does taking each one's rank less the lowest: the words, read first to last, order the
// lines as their heads do. Each character's part of its word is looked up in a table of its
// own (its rank less the lowest, shifted in place), so that a word is made of independent
// lookups, without a chain of shifts.
struct Packing
{
    struct Field
    {
        quint8 at;
        std::array<quint64, 256> part;
    };
    std::vector<std::vector<Field>> words;
    int firstBits = 0; // the bits of the first word above the place

    quint64 word(size_t w, const Head &head) const
    {
        quint64 key = 0;
        for (const Field &f : words[w])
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
    // Which word each varying character goes to, and its width there.
    struct Place
    {
        size_t at;
        size_t word;
        int width;
    };
    std::vector<Place> places;
    std::vector<int> used{indexBits};
    for (size_t c = 0; c < HeadSize; ++c) {
        if (high[c] == low[c])
            continue;
        const int width = std::bit_width(unsigned(high[c] - low[c]));
        if (used.back() + width > 64)
            used.push_back(0);
        places.push_back({c, used.size() - 1, width});
        used.back() += width;
    }
    Packing p;
    p.words.resize(used.size());
    p.firstBits = used.front() - indexBits;
    // The first character of a word goes highest; each is shifted above those after it (and
    // above the place, in the first word).
    for (const Place &place : places) {
        used[place.word] -= place.width;
        Packing::Field f{quint8(place.at), {}};
        for (int rank = low[place.at]; rank <= high[place.at]; ++rank)
            f.part[size_t(rank)] = quint64(rank - low[place.at]) << used[place.word];
        p.words[place.word].push_back(f);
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
    // The first word, with the line's place below it, is radix sorted; the words after it are
    // kept aside by place, for the few lines whose first words tie.
    const size_t restWords = p.words.size() - 1;
    auto items = std::make_unique_for_overwrite<quint64[]>(n);
    auto spare = std::make_unique_for_overwrite<quint64[]>(n);
    std::vector<quint64> rest(n * restWords);
    for (size_t k = 0; k < n; ++k)
        items[k] = p.word(0, heads[k]) | k;
    for (size_t w = 0; w < restWords; ++w) {
        for (size_t k = 0; k < n; ++k)
            rest[k * restWords + w] = p.word(w + 1, heads[k]);
    }
    const quint64 *done = radixSort(items.get(), spare.get(), n, indexBits, p.firstBits);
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
        } else {
            // A few lines, in their own order: each moved back past those that come after it.
            for (quint32 *i = first + 1; i < last; ++i) {
                const quint32 moving = *i;
                quint32 *at = i;
                for (; at != first && less(moving, *(at - 1)); --at)
                    *at = *(at - 1);
                *at = moving;
            }
        }
        run = end;
    }
    return order;
}

} // namespace TextOrder
