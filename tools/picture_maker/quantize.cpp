/*
 * Builds a palette by median cut and gives each pixel the index of its closest palette colour.
 * Quantize counts the distinct colours, splits them into buckets until the limit is reached or
 * nothing can be split, and averages each bucket into a palette entry. It then hands the pixels to
 * MapToPalette, which also works alone with a palette made elsewhere. No error is carried between
 * pixels, so equal colours get equal indices.
 */
#include "quantize.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>

namespace picture_maker {

namespace {

struct Entry {
    std::array<int, 3> rgb;
    long count;
};

struct Bucket {
    std::vector<Entry> entries;
    long Weight() const {
        long w = 0;
        for (const Entry& e : entries) w += e.count;
        return w;
    }
    // The channel with the widest spread and that spread.
    std::pair<int, int> Widest() const {
        int best = 0, best_range = -1;
        for (int c = 0; c < 3; ++c) {
            int lo = 255, hi = 0;
            for (const Entry& e : entries) {
                lo = std::min(lo, e.rgb[c]);
                hi = std::max(hi, e.rgb[c]);
            }
            if (hi - lo > best_range) { best_range = hi - lo; best = c; }
        }
        return {best, best_range};
    }
    Rgb Mean() const {
        long sum[3] = {0, 0, 0}, n = 0;
        for (const Entry& e : entries) {
            for (int c = 0; c < 3; ++c) sum[c] += static_cast<long>(e.rgb[c]) * e.count;
            n += e.count;
        }
        // Adding n / 2 rounds to nearest: one pixel of 10 and one of 11 give (21 + 1) / 2 = 11.
        return Rgb{static_cast<uint8_t>((sum[0] + n / 2) / n), static_cast<uint8_t>((sum[1] + n / 2) / n),
                   static_cast<uint8_t>((sum[2] + n / 2) / n)};
    }
};

// Squared distance with green weighted most and blue least; at most 9 × 255², so it fits an int.
int Distance(const Rgb& a, const std::array<int, 3>& b) {
    int dr = a.r - b[0], dg = a.g - b[1], db = a.b - b[2];
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

}  // namespace

IndexedPicture Quantize(const std::vector<Rgb>& rgb, int width, int height, int max_colours) {
    std::map<uint32_t, long> histogram;
    for (const Rgb& p : rgb) ++histogram[(p.r << 16) | (p.g << 8) | p.b];

    std::vector<Bucket> buckets(1);
    // The map yields its keys in ascending order, which keeps the result independent of pixel
    // order.
    for (const auto& [key, count] : histogram)
        buckets[0].entries.push_back({{int(key >> 16), int((key >> 8) & 255), int(key & 255)}, count});

    while (static_cast<int>(buckets.size()) < max_colours) {
        // Split the bucket whose widest channel, weighted by its pixel count, is largest.
        int chosen = -1;
        double best = 0;
        for (size_t i = 0; i < buckets.size(); ++i) {
            if (buckets[i].entries.size() < 2) continue;
            double score = static_cast<double>(buckets[i].Widest().second) * buckets[i].Weight();
            if (score > best) { best = score; chosen = static_cast<int>(i); }
        }
        // Distinct colours differ in some channel, so this happens only when every bucket is down
        // to one colour; the palette then stays shorter than max_colours.
        if (chosen < 0) break;
        Bucket& bucket = buckets[chosen];
        int channel = bucket.Widest().first;
        std::stable_sort(bucket.entries.begin(), bucket.entries.end(),
                         [channel](const Entry& a, const Entry& b) { return a.rgb[channel] < b.rgb[channel]; });
        long half = bucket.Weight() / 2, running = 0;
        size_t cut = 1;
        // Stopping before the last entry leaves both halves non-empty: counts 1, 1, 6 have half =
        // 4, never reached, and cut ends at 2.
        for (size_t i = 0; i + 1 < bucket.entries.size(); ++i) {
            running += bucket.entries[i].count;
            cut = i + 1;
            if (running >= half) break;
        }
        Bucket upper;
        upper.entries.assign(bucket.entries.begin() + cut, bucket.entries.end());
        bucket.entries.resize(cut);
        // This may reallocate the vector and invalidate `bucket`, so it comes after the last use
        // of that reference.
        buckets.push_back(std::move(upper));
    }

    std::vector<Rgb> palette;
    for (const Bucket& b : buckets) palette.push_back(b.Mean());
    return MapToPalette(rgb, width, height, palette);
}

IndexedPicture MapToPalette(const std::vector<Rgb>& rgb, int width, int height, const std::vector<Rgb>& palette) {
    IndexedPicture out;
    out.width = width;
    out.height = height;
    out.palette = palette;

    // Remembers the answer per colour, so the palette is searched once for each distinct colour.
    // Indices are bytes: the palette needs 1 to 256 entries.
    std::map<uint32_t, uint8_t> nearest;
    out.pixels.resize(rgb.size());
    for (size_t i = 0; i < rgb.size(); ++i) {
        uint32_t key = (rgb[i].r << 16) | (rgb[i].g << 8) | rgb[i].b;
        auto found = nearest.find(key);
        if (found == nearest.end()) {
            std::array<int, 3> c{rgb[i].r, rgb[i].g, rgb[i].b};
            int best = 0, best_d = Distance(out.palette[0], c);
            for (size_t k = 1; k < out.palette.size(); ++k) {
                int d = Distance(out.palette[k], c);
                // Strict comparison: on a tie the lower index wins.
                if (d < best_d) { best_d = d; best = static_cast<int>(k); }
            }
            found = nearest.emplace(key, static_cast<uint8_t>(best)).first;
        }
        out.pixels[i] = found->second;
    }
    return out;
}

}  // namespace picture_maker
