#pragma once
// What one frame put on the screen, read from the render device's draws as
// they reach OpenGL: every draw of text (glyphs drawn from a font's picture)
// with its box, and the faults a player would see in it: a picture drawn
// later that hides the letters, letters beyond the picture they are written
// on, or beyond the screen; and where pictures lie on one another. A screen
// test records a frame through it, then asks for the faults before the next
// frame changes the pictures.
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "Platform/GLDevice.h"

class DrawnLayout : public Platform::DrawRecorder
{
public:
    // A box in screen pixels, y upward.
    struct Box
    {
        float left = 0, bottom = 0, right = 0, top = 0;
        float width() const { return right - left; }
        float height() const { return top - bottom; }
    };
    struct Fault
    {
        std::string what;
        Box text;  // the text's box
        Box other; // the picture that hides it or that it runs past
    };

    // fontPictures: the texture names of the fonts' pictures, which tell
    // text from pictures. The recorder is the device's until destruction.
    DrawnLayout(Platform::GLDevice& gl, std::set<unsigned> fontPictures, int screenWidth = 1024,
                int screenHeight = 768);
    ~DrawnLayout() override;
    DrawnLayout(const DrawnLayout&) = delete;
    DrawnLayout& operator=(const DrawnLayout&) = delete;

    // Records the draws to the screen until stop, forgetting earlier ones.
    void start();
    void stop();

    void recorded(const Platform::RecordedDraw& draw) override;

    // The boxes of the frame's text draws, in drawing order.
    std::vector<Box> lines() const;
    // What is wrong with the frame's text.
    std::vector<Fault> faults();
    // The draws of a picture that stand off the picture they belong on (a
    // bubble's button across its rim): more than a few of their pixels lie
    // on no earlier draw of the ground picture.
    std::vector<Fault> offGround(unsigned picture, unsigned ground);
    // The draws of a picture that lie across another one (a label across
    // the glass it should hang beside, a sign over a panel): more than a
    // few of their pixels lie where a draw of the other picture shows at
    // all, faint glass too.
    std::vector<Fault> across(unsigned picture, unsigned other);
    // Whether the frame drew the picture.
    bool drew(unsigned picture) const;
    // The opacity the frame's draws of the picture leave at a point of the
    // screen: 0 where they draw nothing.
    float opacityOf(unsigned picture, float x, float y);

    // The pictures of the loaded fonts named by a font description file (its
    // "font" elements' "name").
    static std::set<unsigned> FontPictures(const std::string& descriptionFile);

private:
    struct Corner
    {
        float x, y, u, v, alpha;
    };
    struct Triangle
    {
        Corner c[3];
    };
    struct Draw
    {
        unsigned texture = 0;
        int texWidth = 0, texHeight = 0;
        bool text = false;
        bool hides = false; // mixed over what is there, not added to it
        std::vector<Triangle> triangles;
        Box box;
    };
    struct Point
    {
        float x, y;
    };

    // The opacity the draw leaves at a point: 0 where it draws nothing.
    float opacityAt(const Draw& d, float x, float y);
    // The pixel centres of the draw where it is opaque.
    std::vector<Point> solidPoints(const Draw& d);
    float texelAlpha(const Draw& d, float u, float v);

    Platform::GLDevice& gl_;
    std::set<unsigned> fontPictures_;
    int screenWidth_, screenHeight_;
    bool recording_ = false;
    std::vector<Draw> draws_;
    struct Texels
    {
        std::vector<unsigned char> bgra;
        int width = 0, height = 0;
    };
    std::map<unsigned, Texels> texels_;
};

std::ostream& operator<<(std::ostream& out, const DrawnLayout::Box& b);
std::ostream& operator<<(std::ostream& out, const DrawnLayout::Fault& f);
