/*
 * Builds a picture from a recipe and writes it as JPEG or PNG. ComposeArt fills a vertical
 * gradient, then draws the layers in recipe order, each made as its own canvas, turned, tinted and
 * laid over the picture after its shadow. Clip art that cannot be used becomes a shaded ellipse,
 * so composing goes on and the report tells what happened. Canvases hold four floats a pixel with
 * colour already multiplied by alpha; blending, tinting and resampling all depend on that, and
 * only the conversions to and from bytes change it.
 */
#include "ArtComposer.h"

#include "JpegWriter.h"
#include "PictureFiles.h"
#include "PngWriter.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

namespace {

// Clamping comes before the cast because a value outside 0 to 255 would not fit the byte. Rounding
// is to nearest: 0.5 becomes 127.5 and then 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// The picture turned left-right and/or top-bottom.
ArtCanvas Turned(const ArtCanvas& source, bool mirror, bool flip)
{
    if (!mirror && !flip)
        return source;
    ArtCanvas turned(source.width(), source.height());
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x) {
            // Each target pixel looks up its source, so none is left unset. Mirrored at width 4,
            // column 0 reads column 3.
            const float* from = source.at(mirror ? source.width() - 1 - x : x, flip ? source.height() - 1 - y : y);
            std::copy(from, from + 4, turned.at(x, y));
        }
    return turned;
}

// The rectangle has to lie inside the source, since the loops read it without a bounds check.
// Callers see to that: ClipArt compares the crop with the picture size, and Trimmed uses bounds it
// found in the picture.
ArtCanvas Cropped(const ArtCanvas& source, int x, int y, int width, int height)
{
    ArtCanvas part(width, height);
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col) {
            const float* from = source.at(x + col, y + row);
            std::copy(from, from + 4, part.at(col, row));
        }
    return part;
}

// A shape's picture, width x height: inside(px, py) says whether a point of
// the box (in pixels from its top-left corner) belongs to the shape; each
// pixel is sampled 4 x 4 times, so edges are smooth. A shaded shape's colour
// runs from the layer's colour to its shade colour, down or across the box.
ArtCanvas Shape(const ArtLayer& layer, const std::function<bool(float, float)>& inside)
{
    const int width = layer.width, height = layer.height;
    ArtCanvas shape(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The samples sit at 0.125, 0.375, 0.625 and 0.875 in each direction. A pixel with 8
            // of its 16 samples inside gets a coverage of 0.5.
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    hits += inside(x + (sx + 0.5f) / 4.0f, y + (sy + 0.5f) / 4.0f) ? 1 : 0;
            // The first row or column gets the layer's colour and the last the shade colour
            // exactly, hence the division by size minus one; at height 5, row 2 has t = 0.5. A box
            // one pixel deep keeps t at 0, which avoids dividing by zero.
            float t = 0.0f;
            if (layer.shading == ArtLayer::Down && height > 1)
                t = float(y) / (height - 1);
            else if (layer.shading == ArtLayer::Across && width > 1)
                t = float(x) / (width - 1);
            auto mix = [t](std::uint8_t from, std::uint8_t to) { return (from + (to - from) * t) / 255.0f; };
            const ArtColour& to = layer.shading == ArtLayer::Flat ? layer.colour : layer.shadeTo;
            // Coverage and the colour's own alpha together form the pixel's alpha, and the colour
            // channels are multiplied by it below to keep the canvas premultiplied. Half covered
            // with an alpha of 128 gives about 0.25.
            const float cover = hits / 16.0f * mix(layer.colour.a, to.a);
            float* p = shape.at(x, y);
            p[0] = mix(layer.colour.r, to.r) * cover;
            p[1] = mix(layer.colour.g, to.g) * cover;
            p[2] = mix(layer.colour.b, to.b) * cover;
            p[3] = cover;
        }
    return shape;
}

ArtCanvas Ellipse(const ArtLayer& layer)
{
    const float rx = layer.width / 2.0f, ry = layer.height / 2.0f;
    return Shape(layer, [=](float px, float py) {
        // Dividing by the radii turns the ellipse into a unit circle, so one comparison serves any
        // box shape.
        const float dx = (px - rx) / rx, dy = (py - ry) / ry;
        return dx * dx + dy * dy <= 1.0f;
    });
}

ArtCanvas RoundedRect(const ArtLayer& layer)
{
    const int width = layer.width, height = layer.height;
    // The radius is held to half the shorter side, so a 20 x 10 box asked for 8 gets 5. This also
    // keeps r at or below width - r and height - r, which std::clamp below requires.
    const float r = static_cast<float>(std::clamp(layer.radius, 0, std::min(width, height) / 2));
    return Shape(layer, [=](float px, float py) {
        // (cx, cy) is the nearest point of the box shrunk by r on every side. Along the straight
        // edges only one coordinate differs, so the limit is the edge itself; in the corners both
        // do, which draws the arc. With r = 0 every sample is its own nearest point and the shape
        // is a plain rectangle.
        const float cx = std::clamp(px, r, width - r), cy = std::clamp(py, r, height - r);
        return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r;
    });
}

// A stand-in's colour when the recipe gives none: one of a few muted
// colours, the same for the same file every time.
ArtColour StandInColour(const std::string& file)
{
    static const ArtColour kColours[] = {{150, 120, 90, 255}, {110, 150, 90, 255}, {190, 160, 90, 255},
                                         {120, 130, 170, 255}, {170, 110, 100, 255}, {200, 200, 190, 255}};
    // A hash written out here does not depend on how the library implements std::hash. Overflow
    // wraps harmlessly in an unsigned type, and reading unsigned char keeps bytes above 127
    // positive. For "ab" it is 97 * 31 + 98 = 3105, and 3105 % 6 picks colour 3.
    std::size_t h = 0;
    for (unsigned char c : file)
        h = h * 31 + c;
    return kColours[h % (sizeof(kColours) / sizeof(kColours[0]))];
}

void Tint(ArtCanvas& picture, ArtColour tint)
{
    const float a = tint.a / 255.0f;
    // The colour factors include the tint's alpha because the stored colours must shrink along
    // with their alpha. An opaque white tint gives four ones and changes nothing.
    const float k[4] = {tint.r / 255.0f * a, tint.g / 255.0f * a, tint.b / 255.0f * a, a};
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            float* p = picture.at(x, y);
            for (int c = 0; c < 4; ++c)
                p[c] *= k[c];
        }
}

// One pass of a box blur of the alpha along rows (or columns).
void BlurAlpha(ArtCanvas& picture, int radius, bool alongRows)
{
    const int length = alongRows ? picture.width() : picture.height();
    const int lines = alongRows ? picture.height() : picture.width();
    // The row is copied first, since the sliding window still needs old values at positions that
    // have already been overwritten.
    std::vector<float> line(length);
    for (int l = 0; l < lines; ++l) {
        auto alpha = [&](int i) -> float& { return (alongRows ? picture.at(i, l) : picture.at(l, i))[3]; };
        for (int i = 0; i < length; ++i)
            line[i] = alpha(i);
        float sum = 0;
        for (int i = -radius; i <= radius; ++i)
            sum += (i >= 0 && i < length) ? line[i] : 0.0f;
        for (int i = 0; i < length; ++i) {
            alpha(i) = sum / (2 * radius + 1);
            // Moving one step drops the leftmost sample and takes in the next on the right, so the
            // cost per pixel does not grow with the radius.
            const int out = i - radius, in = i + radius + 1;
            sum += (in < length ? line[in] : 0.0f) - (out >= 0 ? line[out] : 0.0f);
        }
    }
}

// The layer's silhouette in black, opacity times its alpha, softened by the
// blur; `blur` pixels of margin on every side.
ArtCanvas Shadow(const ArtCanvas& layer, const ArtShadow& shadow)
{
    const int margin = std::max(shadow.blur, 0);
    // Only alpha is written from here on. Black is zero in premultiplied form whatever the alpha,
    // so the colour channels stay as the new canvas has them.
    ArtCanvas dark(layer.width() + 2 * margin, layer.height() + 2 * margin);
    for (int y = 0; y < layer.height(); ++y)
        for (int x = 0; x < layer.width(); ++x)
            dark.at(x + margin, y + margin)[3] = layer.at(x, y)[3] * std::clamp(shadow.opacity, 0.0f, 1.0f);
    if (margin > 0)
        for (int pass = 0; pass < 2; ++pass) {
            BlurAlpha(dark, margin, true);
            BlurAlpha(dark, margin, false);
        }
    return dark;
}

// The weights of source samples for each of `to` samples made from `from`.
struct Taps
{
    int first = 0;
    std::vector<float> weights;
};

std::vector<Taps> Weights(int from, int to)
{
    std::vector<Taps> taps(to);
    const double scale = double(from) / to;
    for (int i = 0; i < to; ++i) {
        Taps& t = taps[i];
        if (scale >= 1.0) {
            // When shrinking, each target averages the stretch of source it covers, with partly
            // covered samples counted by their share. From 3 to 2 the scale is 1.5: target 0 takes
            // 2/3 of sample 0 and 1/3 of sample 1, and target 1 takes 1/3 and 2/3 of samples 1 and
            // 2. The test against from stops a rounded-up end from reading past the source.
            const double begin = i * scale, end = (i + 1) * scale;
            t.first = static_cast<int>(std::floor(begin));
            for (int j = t.first; j < from && j < end; ++j)
                t.weights.push_back(static_cast<float>((std::min(end, j + 1.0) - std::max(begin, double(j))) / scale));
        } else {
            // When enlarging, pixel centres are matched and the two neighbours are mixed. From 2
            // to 4, target 1 has its centre at 0.25 and takes 0.75 and 0.25 of samples 0 and 1.
            // Target 0 falls at -0.25, where both neighbours clamp to sample 0, which then gets
            // the full weight.
            const double centre = (i + 0.5) * scale - 0.5;
            const int j = static_cast<int>(std::floor(centre));
            const float f = static_cast<float>(centre - j);
            t.first = std::clamp(j, 0, from - 1);
            const int next = std::clamp(j + 1, 0, from - 1);
            t.weights = {1.0f - f};
            if (next != t.first)
                t.weights.push_back(f);
            else
                t.weights[0] = 1.0f;
        }
    }
    return taps;
}

// The picture without its clear margins: clip art often sits in a larger
// empty page, and the box should hold what is drawn.
ArtCanvas Trimmed(const ArtCanvas& picture)
{
    // Faint leftovers count as clear too: an alpha byte of 5 is 0.0196 and is trimmed, while 6 is
    // 0.0235 and is kept.
    const float kClear = 0.02f;
    int left = picture.width(), right = -1, top = picture.height(), bottom = -1;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.at(x, y)[3] > kClear) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // No pixel was drawn. The picture goes back whole, because an empty canvas would be taken for
    // failed clip art by ComposeArt.
    if (right < 0)
        return picture;
    return Cropped(picture, left, top, right - left + 1, bottom - top + 1);
}

// Cuts off what follows the last colon, so "a:12" gives "a" and the layer's own line number can be
// put in its place. Without a colon, rfind returns npos and the whole text stays.
std::string ListOf(const ArtRecipe& recipe) { return recipe.source.substr(0, recipe.source.rfind(':')); }

bool PackageMissing(const std::string& folder)
{
    std::error_code ec;
    // An empty folder counts as missing. The error_code forms report a failure without throwing: a
    // folder that cannot be examined counts as missing, and one that is there but cannot be listed
    // counts as present.
    return !std::filesystem::is_directory(folder, ec) || std::filesystem::is_empty(folder, ec);
}

// The clip art of the layer fitted into its box, and where in the box it
// goes; an empty picture when the file is missing or cannot be read.
ArtCanvas ClipArt(const ArtRecipe& recipe, const ArtLayer& layer, const std::string& folder, bool quiet,
                  ArtReport& report)
{
    const std::string where = ListOf(recipe) + ":" + std::to_string(layer.line) + ": ";
    const std::string path = (std::filesystem::path(folder) / layer.file).string();
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    std::string error;
    // quiet silences only this message, for when the whole folder is missing and each layer would
    // repeat it. Unreadable files and bad crops are reported regardless.
    if (!std::filesystem::is_regular_file(path)) {
        if (!quiet)
            report.messages.push_back(where + "clip art " + layer.file + " not there, drawn as a stand-in");
        return {};
    }
    if (!ReadPng(path, width, height, rgba, error)) {
        report.messages.push_back(where + "clip art " + layer.file + " unreadable (" + error +
                                  "), drawn as a stand-in");
        return {};
    }
    // Recorded before the crop is checked, so a file with a bad crop is listed as read as well.
    report.filesRead.push_back(path);
    ArtCanvas picture = ArtCanvas::FromRgba(width, height, rgba);
    if (!layer.hasCrop)
        return Trimmed(picture);
    // A crop may touch the edge: 10 + 90 is accepted in a picture 100 wide. One that is accepted
    // is used as given, without trimming its clear margins.
    if (layer.cropX < 0 || layer.cropY < 0 || layer.cropX + layer.cropWidth > width ||
        layer.cropY + layer.cropHeight > height) {
        report.messages.push_back(where + "the crop lies outside " + layer.file + " (" + std::to_string(width) +
                                  " x " + std::to_string(height) + "), drawn as a stand-in");
        return {};
    }
    return Cropped(picture, layer.cropX, layer.cropY, layer.cropWidth, layer.cropHeight);
}

} // namespace

// Expects at least width * height * 4 bytes. Multiplying colour by alpha here keeps the hidden
// colour of clear pixels from bleeding into their neighbours when the picture is resampled.
ArtCanvas ArtCanvas::FromRgba(int width, int height, const std::vector<unsigned char>& rgba)
{
    ArtCanvas canvas(width, height);
    for (std::size_t i = 0; i < canvas.pixels_.size(); i += 4) {
        const float a = rgba[i + 3] / 255.0f;
        for (int c = 0; c < 3; ++c)
            canvas.pixels_[i + c] = rgba[i + c] / 255.0f * a;
        canvas.pixels_[i + 3] = a;
    }
    return canvas;
}

std::vector<unsigned char> ArtCanvas::ToRgba() const
{
    std::vector<unsigned char> rgba(pixels_.size());
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        // Dividing by alpha undoes the premultiplication. A fully clear pixel has no colour to
        // recover, and the test avoids 0 / 0.
        const float a = pixels_[i + 3];
        for (int c = 0; c < 3; ++c)
            rgba[i + c] = a > 0.0f ? ToByte(pixels_[i + c] / a) : 0;
        rgba[i + 3] = ToByte(a);
    }
    return rgba;
}

std::vector<unsigned char> ArtCanvas::ToRgb() const
{
    // The premultiplied colour is written as it is, which equals the picture laid on black: white
    // at half alpha comes out as 128 grey.
    std::vector<unsigned char> rgb(pixels_.size() / 4 * 3);
    for (std::size_t i = 0, o = 0; i < pixels_.size(); i += 4, o += 3)
        for (int c = 0; c < 3; ++c)
            rgb[o + c] = ToByte(pixels_[i + c]);
    return rgb;
}

void ArtCanvas::DrawOver(const ArtCanvas& layer, int x, int y)
{
    // The loops clip the layer to the picture, so offsets may be negative or run past the far
    // edge. With y = -3 the first row drawn is layer row 3, landing on row 0.
    for (int row = std::max(0, -y); row < layer.height() && y + row < height_; ++row)
        for (int col = std::max(0, -x); col < layer.width() && x + col < width_; ++col) {
            const float* src = layer.at(col, row);
            float* dst = at(x + col, y + row);
            // The source colour is already multiplied by its alpha and is added as it is; what
            // lies below keeps the rest. An alpha of 0.5 over an opaque pixel gives 0.5 + 1 * 0.5
            // = 1, still opaque.
            const float keep = 1.0f - src[3];
            for (int c = 0; c < 4; ++c)
                dst[c] = src[c] + dst[c] * keep;
        }
}

ArtCanvas Resample(const ArtCanvas& source, int width, int height)
{
    if (source.width() == width && source.height() == height)
        return source;
    // The width is done first and the height second from that result, so each pixel needs the sum
    // of the two weight counts and not their product. The sums add onto new canvases, which
    // therefore have to start at zero.
    const std::vector<Taps> across = Weights(source.width(), width);
    const std::vector<Taps> down = Weights(source.height(), height);
    ArtCanvas rows(width, source.height());
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < width; ++x) {
            float* out = rows.at(x, y);
            const Taps& t = across[x];
            for (std::size_t k = 0; k < t.weights.size(); ++k) {
                const float* in = source.at(t.first + static_cast<int>(k), y);
                for (int c = 0; c < 4; ++c)
                    out[c] += in[c] * t.weights[k];
            }
        }
    ArtCanvas result(width, height);
    for (int y = 0; y < height; ++y) {
        const Taps& t = down[y];
        for (int x = 0; x < width; ++x) {
            float* out = result.at(x, y);
            for (std::size_t k = 0; k < t.weights.size(); ++k) {
                const float* in = rows.at(x, t.first + static_cast<int>(k));
                for (int c = 0; c < 4; ++c)
                    out[c] += in[c] * t.weights[k];
            }
        }
    }
    return result;
}

ArtCanvas ComposeArt(const ArtRecipe& recipe, const std::string& clipArtFolder, ArtReport& report)
{
    ArtCanvas picture(recipe.width, recipe.height);
    for (int y = 0; y < recipe.height; ++y) {
        const float t = recipe.height > 1 ? float(y) / (recipe.height - 1) : 0.0f;
        auto mix = [t](std::uint8_t a, std::uint8_t b) { return (a + (b - a) * t) / 255.0f; };
        const float a = mix(recipe.top.a, recipe.bottom.a);
        const float colour[4] = {mix(recipe.top.r, recipe.bottom.r) * a, mix(recipe.top.g, recipe.bottom.g) * a,
                                 mix(recipe.top.b, recipe.bottom.b) * a, a};
        for (int x = 0; x < recipe.width; ++x)
            std::copy(colour, colour + 4, picture.at(x, y));
    }

    const bool quiet = PackageMissing(clipArtFolder);
    for (const ArtLayer& layer : recipe.layers) {
        ArtCanvas image;
        int left = layer.x, top = layer.y;
        switch (layer.kind) {
        case ArtLayer::Rect:
            image = RoundedRect(layer);
            break;
        case ArtLayer::Ellipse:
            image = Ellipse(layer);
            break;
        case ArtLayer::ClipArt: {
            ArtCanvas clip = ClipArt(recipe, layer, clipArtFolder, quiet, report);
            // ClipArt signals each of its failures with an empty canvas, so a width of zero is the
            // one thing to test.
            if (clip.width() == 0) {
                ++report.standIns;
                ArtLayer standIn = layer;
                // The copy keeps the layer's box, so the ellipse fills it, and the turn, tint and
                // shadow below apply as they would to the real picture.
                standIn.colour = layer.hasStandInColour ? layer.colour : StandInColour(layer.file);
                // Shaded from its colour down to a darker one, so a stand-in
                // still reads as a round thing and not as a flat hole.
                standIn.shading = ArtLayer::Down;
                // Three fifths of each channel, so 150 becomes 90. The product is computed as int
                // and does not overflow the byte.
                standIn.shadeTo = {std::uint8_t(standIn.colour.r * 3 / 5), std::uint8_t(standIn.colour.g * 3 / 5),
                                   std::uint8_t(standIn.colour.b * 3 / 5), standIn.colour.a};
                image = Ellipse(standIn);
                break;
            }
            // Kept in shape, the picture stands centred on the bottom of its box.
            int w = layer.width, h = layer.height;
            if (!layer.stretch) {
                // The smaller ratio fits both sides. A 200 x 50 clip in a 100 x 50 box has ratios
                // 0.5 and 1, becomes 100 x 25 and moves down by 25. The minimum of 1 keeps a very
                // thin clip from rounding away to nothing.
                const double s = std::min(double(layer.width) / clip.width(), double(layer.height) / clip.height());
                w = std::max(1, static_cast<int>(std::lround(clip.width() * s)));
                h = std::max(1, static_cast<int>(std::lround(clip.height() * s)));
            }
            left += (layer.width - w) / 2;
            top += layer.height - h;
            image = Resample(clip, w, h);
            break;
        }
        }
        // Turning and tinting come before the shadow, so the silhouette matches what is drawn and
        // a see-through tint also lightens its shadow.
        image = Turned(image, layer.mirror, layer.flip);
        Tint(image, layer.tint);
        if (layer.shadow.opacity > 0.0f) {
            // This must match the margin Shadow adds, because the canvas it returns starts that
            // far up and left of the layer. With blur 4 and dx 3 it is drawn at left - 1.
            const int margin = std::max(layer.shadow.blur, 0);
            picture.DrawOver(Shadow(image, layer.shadow), left + layer.shadow.dx - margin,
                             top + layer.shadow.dy - margin);
        }
        picture.DrawOver(image, left, top);
    }
    return picture;
}

bool WriteArt(const ArtCanvas& picture, const ArtRecipe& recipe, const std::string& path)
{
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare file name has no parent folder to create. With an error_code, create_directories does
    // not throw when the system refuses, and the result returned comes from the writer.
    if (!folder.empty())
        std::filesystem::create_directories(folder, ec);
    // JPEG has no alpha channel, so it gets the colours as laid on black, while PNG keeps the
    // transparency.
    if (recipe.format == ArtRecipe::Jpeg)
        return writeJpeg(path, picture.width(), picture.height(), picture.ToRgb(), recipe.quality);
    return writePng(path, picture.width(), picture.height(), picture.ToRgba());
}
