// What the page's scripts call: the form's handlers, and what they leave for
// the page to show, as plain numbers, pointers into the module's memory and
// UTF-8 texts ending in a zero byte.
//
// The module holds one form, made by t2d_create. Every other call checks
// that it has been made, and every index and size it is given: a call the
// page makes out of turn answers -1 (or an empty text, or no pixels) and
// changes nothing, rather than reading memory that holds no form.

#include "PageForm.h"

#include <emscripten/emscripten.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t NoForm = -1;

std::unique_ptr<PageForm> form;
// The picture as the browser takes it: four bytes a pixel, red, green, blue
// and alpha, kept up to date where the picture changed (all of it, after a
// new picture). Not a vector, which would fill it a call per pixel.
std::unique_ptr<std::uint32_t[]> rgba;
// The rectangles changed since the page last asked, four numbers each.
std::vector<std::int32_t> changed;
// The factor's text, written here by the page; the last error's message.
std::string text;
std::string error;

void ResizeRgba()
{
    const core::ConstGreyImage picture = form->Picture();
    rgba.reset(new std::uint32_t[static_cast<std::size_t>(picture.Width) * static_cast<std::size_t>(picture.Height)]);
}

const PageLabel* Label(std::int32_t index)
{
    if (!form || index < 0 || static_cast<std::size_t>(index) >= form->Labels().size())
        return nullptr;
    return &form->Labels()[static_cast<std::size_t>(index)];
}

} // namespace

extern "C" {

// 1 once the form is made and has drawn its start picture; 0, and no form,
// for a size it cannot draw (PageForm::CanDraw).
EMSCRIPTEN_KEEPALIVE std::int32_t t2d_create(std::int32_t width, std::int32_t height, double ratio)
{
    if (!PageForm::CanDraw(width, height, ratio)) {
        form.reset();
        return 0;
    }
    form = std::make_unique<PageForm>(width, height, ratio);
    ResizeRgba();
    form->FormCreate();
    return 1;
}

EMSCRIPTEN_KEEPALIVE std::int32_t t2d_track_bar_change(std::int32_t position)
{
    if (!form)
        return NoForm;
    form->TrackBar1Change(position);
    return 1;
}

// Room for the factor's text, of the given length in bytes (none below 0).
EMSCRIPTEN_KEEPALIVE char* t2d_text_buffer(std::int32_t length)
{
    if (length < 0)
        return nullptr;
    text.assign(static_cast<std::size_t>(length), '\0');
    return text.data();
}

// 1 once scaled; 0 when the text is no whole number (t2d_error tells why).
EMSCRIPTEN_KEEPALIVE std::int32_t t2d_button1_click()
{
    if (!form)
        return NoForm;
    const std::optional<std::string> failure = form->Button1Click(text);
    error = failure.value_or("");
    return failure ? 0 : 1;
}

EMSCRIPTEN_KEEPALIVE std::int32_t t2d_button2_click()
{
    if (!form)
        return NoForm;
    form->Button2Click();
    return 1;
}

// 1 once drawn again; 0, and the picture as it was, for a size it cannot draw.
EMSCRIPTEN_KEEPALIVE std::int32_t t2d_redraw(std::int32_t width, std::int32_t height, double ratio)
{
    if (!form)
        return NoForm;
    if (!PageForm::CanDraw(width, height, ratio))
        return 0;
    form->Redraw(width, height, ratio);
    ResizeRgba();
    return 1;
}

// Brings the four-byte picture up to date and says how many rectangles
// changed (t2d_changed holds them: left, top, width, height).
EMSCRIPTEN_KEEPALIVE std::int32_t t2d_take_changes()
{
    if (!form)
        return NoForm;
    const core::ConstGreyImage picture = form->Picture();
    const core::BandedArea damage = form->TakeDamage();
    changed.clear();
    for (std::int32_t band = 0; band < damage.BandCount(); ++band) {
        const core::TRect rect = damage.Band(band);
        if (core::IsEmpty(rect))
            continue;
        for (std::int32_t y = rect.Top; y < rect.Bottom; ++y) {
            const std::uint8_t* from = picture.Bits + y * picture.Stride + rect.Left;
            const std::uint8_t* const end = from + (rect.Right - rect.Left);
            std::uint32_t* to = rgba.get() + static_cast<std::ptrdiff_t>(y) * picture.Width + rect.Left;
            while (from != end) {
                const std::uint32_t grey = *from++;
                *to++ = 0xFF000000u | grey << 16 | grey << 8 | grey;
            }
        }
        changed.insert(changed.end(), {rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top});
    }
    return static_cast<std::int32_t>(changed.size() / 4);
}

EMSCRIPTEN_KEEPALIVE const std::int32_t* t2d_changed() { return changed.data(); }
EMSCRIPTEN_KEEPALIVE const std::uint32_t* t2d_rgba() { return form ? rgba.get() : nullptr; }
EMSCRIPTEN_KEEPALIVE std::int32_t t2d_width() { return form ? form->Picture().Width : NoForm; }
EMSCRIPTEN_KEEPALIVE std::int32_t t2d_height() { return form ? form->Picture().Height : NoForm; }

EMSCRIPTEN_KEEPALIVE std::int32_t t2d_label_count()
{
    return form ? static_cast<std::int32_t>(form->Labels().size()) : NoForm;
}

EMSCRIPTEN_KEEPALIVE const char* t2d_label_text(std::int32_t index)
{
    const PageLabel* label = Label(index);
    return label ? label->Text.c_str() : "";
}

// Left, top, right and bottom of the label's box, in device pixels.
EMSCRIPTEN_KEEPALIVE const std::int32_t* t2d_label_box(std::int32_t index)
{
    const PageLabel* label = Label(index);
    return label ? &label->Box.Left : nullptr;
}

EMSCRIPTEN_KEEPALIVE const char* t2d_error() { return error.c_str(); }
EMSCRIPTEN_KEEPALIVE const char* t2d_label1() { return form ? form->Label1().c_str() : ""; }
EMSCRIPTEN_KEEPALIVE const char* t2d_name() { return form ? form->Description().Name.c_str() : ""; }
EMSCRIPTEN_KEEPALIVE const char* t2d_description() { return form ? form->Description().Description.c_str() : ""; }
EMSCRIPTEN_KEEPALIVE const char* t2d_summary() { return form ? form->Description().Summary.c_str() : ""; }

} // extern "C"
