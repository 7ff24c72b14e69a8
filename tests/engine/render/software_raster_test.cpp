#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/sdl_graphics_device.hpp"
#include "engine/render/triangle_splitter.hpp"

namespace engine {
namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// Every texel holds its own coordinates, so a drawn pixel tells which texel it shows.
std::shared_ptr<Texture> coordinateTexture(int w, int h) {
    auto tex = Texture::create(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            tex->setPixel(x, y,
                          {static_cast<std::uint8_t>(x & 255), static_cast<std::uint8_t>(y & 255),
                           static_cast<std::uint8_t>((x >> 8) | ((y >> 8) << 4)), 255});
        }
    }
    tex->apply();
    return tex;
}

// A textured parallelogram: `origin` shows texel (0, 0), `across` runs along the texture's
// rows and `down` along its columns. Target pixels, origin top-left.
struct Quad {
    const char* what;
    int textureWidth, textureHeight;
    float ox, oy;
    float ax, ay;
    float dx, dy;
};

const Quad kQuads[] = {
    // The level's sky: a little larger than the view, stretched over it.
    {"sky over the view", 512, 256, -163.2f, -21.6f, 2246.4f, 0.0f, 0.0f, 1123.2f},
    // One tile of the hills strip, reaching far off both sides.
    {"hills strip tile", 1024, 256, -182.4f, -21.6f, 4492.8f, 0.0f, 0.0f, 1123.2f},
    {"exactly the view", 512, 256, 0.0f, 0.0f, 1920.0f, 0.0f, 0.0f, 1080.0f},
    {"tilted", 512, 256, 150.0f, 250.0f, 1700.0f, -220.0f, 120.0f, 800.0f},
    {"a small sprite", 64, 64, 100.0f, 200.0f, 256.0f, 0.0f, 0.0f, 256.0f},
};

void PrintTo(const Quad& q, std::ostream* os) {
    *os << q.what;
}

class SoftwareRasterTable : public ::testing::TestWithParam<Quad> {};

TEST_P(SoftwareRasterTable, EveryPixelShowsTheTexelUnderIt) {
    const Quad& q = GetParam();
    auto device = SdlGraphicsDevice::createOffscreen(kWidth, kHeight);
    auto tex = coordinateTexture(q.textureWidth, q.textureHeight);
    const Color32 white{255, 255, 255, 255};
    // Laid out like the engine's quads: bottom-left, bottom-right, top-right, top-left.
    const std::vector<DrawVertex> v = {
        {q.ox + q.dx, q.oy + q.dy, white, 0, 1},
        {q.ox + q.ax + q.dx, q.oy + q.ay + q.dy, white, 1, 1},
        {q.ox + q.ax, q.oy + q.ay, white, 1, 0},
        {q.ox, q.oy, white, 0, 0},
    };
    const std::vector<int> idx = {0, 1, 2, 0, 2, 3};
    // No texel has this blue: a pixel showing it was missed.
    const Color gap{1.0f, 0.0f, 1.0f, 1.0f};
    device->clear(gap, gap);
    device->drawGeometry(tex.get(), v, idx);
    std::vector<Color32> px;
    int w = 0, h = 0;
    ASSERT_TRUE(device->readPixels(px, w, h));

    // Where a pixel centre falls in the texture, by inverting the quad's mapping.
    const float det = q.ax * q.dy - q.ay * q.dx;
    double worst = 0;
    int checked = 0, missed = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float rx = static_cast<float>(x) + 0.5f - q.ox;
            const float ry = static_cast<float>(y) + 0.5f - q.oy;
            const float s = (rx * q.dy - ry * q.dx) / det, t = (q.ax * ry - q.ay * rx) / det;
            // Away from the edges, where rounding of the corners decides.
            const float mu = 3.0f / std::hypot(q.ax, q.ay), mv = 3.0f / std::hypot(q.dx, q.dy);
            if (s < mu || s > 1.0f - mu || t < mv || t > 1.0f - mv)
                continue;
            const Color32 c = px[static_cast<std::size_t>(y * w + x)];
            if (c.b == 255) {
                ++missed;
                continue;
            }
            const int tx = c.r | ((c.b & 15) << 8), ty = c.g | ((c.b >> 4) << 8);
            const double ex = s * static_cast<float>(q.textureWidth);
            const double ey = t * static_cast<float>(q.textureHeight);
            worst = std::max({worst, std::fabs(tx + 0.5 - ex), std::fabs(ty + 0.5 - ey)});
            ++checked;
        }
    }
    EXPECT_GT(checked, 1000);
    EXPECT_EQ(missed, 0) << "pixels inside the quad left undrawn";
    // Within the corners' rounding to whole pixels and texels.
    EXPECT_LT(worst, 2.0) << q.what;
}

INSTANTIATE_TEST_SUITE_P(Quads, SoftwareRasterTable, ::testing::ValuesIn(kQuads),
                         [](const auto& param) {
                             std::string n = param.param.what;
                             std::replace(n.begin(), n.end(), ' ', '_');
                             return n;
                         });

float area(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) {
    return std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
}

TEST(TriangleSplitterTest, CutsOnlyTheOversizedTrianglesAndKeepsTheirOrderAndCover) {
    const Color32 white{255, 255, 255, 255};
    const std::vector<DrawVertex> v = {
        // A small quad that fits...
        {10, 20, white, 0, 1},
        {30, 20, white, 1, 1},
        {30, 0, white, 1, 0},
        {10, 0, white, 0, 0},
        // ...and one over the view that does not.
        {-163.2f, 1101.6f, white, 0, 1},
        {2083.2f, 1101.6f, white, 1, 1},
        {2083.2f, -21.6f, white, 1, 0},
        {-163.2f, -21.6f, white, 0, 0},
    };
    const std::vector<int> idx = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    const TriangleSplitter splitter(512, 256);

    std::vector<DrawVertex> outV;
    std::vector<int> outI;
    ASSERT_FALSE(splitter.split(v, std::vector<int>(idx.begin(), idx.begin() + 6), outV, outI));
    EXPECT_TRUE(outV.empty());
    ASSERT_TRUE(splitter.split(v, idx, outV, outI));

    // The fitting triangles come first and untouched; the original corners stay where they were.
    ASSERT_GT(outI.size(), idx.size());
    EXPECT_EQ(std::vector<int>(outI.begin(), outI.begin() + 6),
              std::vector<int>(idx.begin(), idx.begin() + 6));
    for (std::size_t i = 0; i < v.size(); ++i)
        EXPECT_EQ(outV[i].x, v[i].x);
    float bigArea = 0;
    for (std::size_t i = 6; i < outI.size(); i += 3) {
        const DrawVertex &a = outV[outI[i]], &b = outV[outI[i + 1]], &c = outV[outI[i + 2]];
        EXPECT_TRUE(splitter.fits(a, b, c));
        bigArea += area(a, b, c);
        // A cut point's texture coordinate lies where its position does.
        for (const DrawVertex* p : {&a, &b, &c}) {
            EXPECT_NEAR(p->u, (p->x + 163.2f) / 2246.4f, 1e-4f);
            EXPECT_NEAR(p->v, (p->y + 21.6f) / 1123.2f, 1e-4f);
        }
    }
    EXPECT_NEAR(bigArea, 2246.4f * 1123.2f, 1.0f);
}

}  // namespace
}  // namespace engine
