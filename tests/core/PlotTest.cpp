/*
 * Checks what the plotting functions draw without any real display. A recording surface turns each
 * drawing call into one line of text, and the tests compare those lines with the expected ones, so
 * the order of the calls counts as much as their coordinates. The scenes come from a common
 * starting state; the figure test then sets its own factor and angle before drawing, and also
 * compares the recorded polyline with the points left in the scene.
 */
#include "DrawingSurface.h"
#include "Plot.h"
#include "Scene.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Writes down every drawing operation it is asked for, one line each.
class RecordingSurface final : public core::DrawingSurface {
public:
    std::vector<std::string> operations;

    void SetPenColor(core::TColor color) override
    {
        // The width set by setw applies to the next output only, so it comes after the word and
        // just before the colour; black then reads 000000. The cast is needed because a scoped
        // enum has no stream output of its own.
        Record() << "pen " << std::hex << std::uppercase << std::setw(6) << std::setfill('0')
                 << static_cast<unsigned>(color);
    }
    void MoveTo(std::int32_t x, std::int32_t y) override { Record() << "move " << x << ' ' << y; }
    void LineTo(std::int32_t x, std::int32_t y) override { Record() << "line " << x << ' ' << y; }
    void TextOut(std::int32_t x, std::int32_t y, std::string_view text) override
    {
        Record() << "text " << x << ' ' << y << ' ' << text;
    }
    void Polyline(std::span<const core::TPoint> points) override
    {
        // Kept in a named variable, the record stays open through the loop and is stored when the
        // function returns. In the other methods it is a temporary that ends with its statement.
        auto line = Record();
        line << "polyline";
        for (const core::TPoint p : points)
            line << ' ' << p.X << ',' << p.Y;
    }
    void FillRect(const core::TRect& r) override
    {
        Record() << "fill " << r.Left << ' ' << r.Top << ' ' << r.Right << ' ' << r.Bottom;
    }

private:
    // A stream whose text becomes one recorded operation when it goes.
    class Line {
    public:
        explicit Line(std::vector<std::string>& to) : target(to) {}
        // Storing the text here means a record must be destroyed exactly once per operation.
        ~Line() { target.push_back(stream.str()); }
        template <typename T>
        Line& operator<<(const T& value)
        {
            stream << value;
            return *this;
        }
        // Takes manipulators such as std::hex, which are functions, and applies them to the stream
        // for the values that follow.
        Line& operator<<(std::ios_base& (*manipulator)(std::ios_base&))
        {
            stream << manipulator;
            return *this;
        }

    private:
        std::vector<std::string>& target;
        std::ostringstream stream;
    };

    // The result is built directly in the caller, with no copy or move, so no second destructor
    // adds an extra record.
    Line Record() { return Line(operations); }
};

// SetCenter halves 689 and 497 to the origin (344, 248). TransformFigure is not called here, so a
// test that needs screen points must get them from the drawing code.
core::Scene StartScene()
{
    core::Scene scene;
    scene.SetCenter(689, 497);
    scene.ResetFigure();
    scene.SetAngleFromPosition(0);
    return scene;
}

} // namespace

TEST(Plot, AxesAreDrawnInThisExactOrder)
{
    // Ticks are 25 pixels apart. For i = -7 the horizontal one is at x = 344 - 175 = 169, and the
    // vertical one at y = 248 + 175 = 423. The label in the same group belongs to the opposite end
    // of the vertical axis: 7 at y = 248 - 175 - 5 = 68.
    const std::vector<std::string> expected{
        // Pen, then the horizontal and the vertical axis.
        "pen 000000",
        "move 0 248", "line 722 248", "move 344 0", "line 344 653",
        // Per tick i = -7 .. 7: the horizontal tick and its label, the vertical tick
        // (right to left) and its label. Zero has no labels.
        "move 169 243", "line 169 253", "text 164 258 -7", "move 349 423", "line 339 423", "text 324 68 7",
        "move 194 243", "line 194 253", "text 189 258 -6", "move 349 398", "line 339 398", "text 324 93 6",
        "move 219 243", "line 219 253", "text 214 258 -5", "move 349 373", "line 339 373", "text 324 118 5",
        "move 244 243", "line 244 253", "text 239 258 -4", "move 349 348", "line 339 348", "text 324 143 4",
        "move 269 243", "line 269 253", "text 264 258 -3", "move 349 323", "line 339 323", "text 324 168 3",
        "move 294 243", "line 294 253", "text 289 258 -2", "move 349 298", "line 339 298", "text 324 193 2",
        "move 319 243", "line 319 253", "text 314 258 -1", "move 349 273", "line 339 273", "text 324 218 1",
        "move 344 243", "line 344 253", "move 349 248", "line 339 248",
        "move 369 243", "line 369 253", "text 364 258 1", "move 349 223", "line 339 223", "text 324 268 -1",
        "move 394 243", "line 394 253", "text 389 258 2", "move 349 198", "line 339 198", "text 324 293 -2",
        "move 419 243", "line 419 253", "text 414 258 3", "move 349 173", "line 339 173", "text 324 318 -3",
        "move 444 243", "line 444 253", "text 439 258 4", "move 349 148", "line 339 148", "text 324 343 -4",
        "move 469 243", "line 469 253", "text 464 258 5", "move 349 123", "line 339 123", "text 324 368 -5",
        "move 494 243", "line 494 253", "text 489 258 6", "move 349 98", "line 339 98", "text 324 393 -6",
        "move 519 243", "line 519 253", "text 514 258 7", "move 349 73", "line 339 73", "text 324 418 -7",
    };
    RecordingSurface surface;
    core::DrawAxes(surface, StartScene(), 722, 653);
    EXPECT_EQ(surface.operations, expected);
}

TEST(Plot, AxisLinesEndAtTheGivenClientSize)
{
    RecordingSurface surface;
    // This size is smaller than the origin in both directions, so line ends derived from the
    // centre instead of the arguments would show up.
    core::DrawAxes(surface, StartScene(), 300, 200);
    // Stops the test before the indexing below could run past the end of a short recording.
    ASSERT_GE(surface.operations.size(), 5u);
    EXPECT_EQ(surface.operations[2], "line 300 248");
    EXPECT_EQ(surface.operations[4], "line 344 200");
}

TEST(Plot, FigureIsTransformedThenDrawnAsOneClosedPolyline)
{
    struct Case {
        std::int32_t factor;
        std::int32_t position;
        const char* polyline;
    };
    // With factor 2 at position 0 the first vertex (50, 70) becomes (100, 140), and adding the
    // origin gives 444,388. Factor 0 still draws five points, all on the origin.
    const Case cases[] = {
        {1, 0, "polyline 394,318 464,318 474,278 404,278 394,318"},
        {1, 3, "polyline 262,274 240,340 275,362 297,296 262,274"},
        {2, 0, "polyline 444,388 584,388 604,308 464,308 444,388"},
        {0, 7, "polyline 344,248 344,248 344,248 344,248 344,248"},
    };
    for (const Case& c : cases) {
        core::Scene scene = StartScene();
        scene.ScaleFigure(c.factor);
        scene.SetAngleFromPosition(c.position);
        RecordingSurface surface;
        // Only the factor and the angle are set before this call, so the turned and shifted points
        // have to be computed inside DrawFigure.
        core::DrawFigure(surface, scene);
        EXPECT_EQ(surface.operations, (std::vector<std::string>{"pen 000000", c.polyline}));
        // The points drawn are the ones the scene keeps.
        RecordingSurface kept;
        kept.Polyline(scene.ScreenPoints);
        EXPECT_EQ(kept.operations.front(), c.polyline);
    }
}
