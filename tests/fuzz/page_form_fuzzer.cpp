// Drives the page's form as any bytes would: its handlers in any order, the
// picture drawn again at any size and density it accepts, and any text in
// the factor's field, up to the field's 32,767 characters. Whatever comes,
// the form keeps its picture, the part it says changed and its labels'
// boxes within its size, shows the track bar's position within the range,
// and refuses exactly the texts the conversion refuses, naming them.

#include "IntConvert.h"
#include "PageForm.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// The input, taken a piece at a time; zeros once it has run out.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data(data), size(size) {}

    bool Empty() const { return taken >= size; }
    std::uint8_t Byte() { return taken < size ? data[taken++] : 0; }
    std::uint16_t Word() { return static_cast<std::uint16_t>(Byte() | Byte() << 8); }
    std::int32_t Int32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(Word()) | std::uint32_t{Word()} << 16); }
    std::string_view Text(std::size_t length)
    {
        const std::size_t available = std::min(length, size - std::min(taken, size));
        const std::string_view text(reinterpret_cast<const char*>(data + taken), available);
        taken += available;
        return text;
    }

private:
    const std::uint8_t* data;
    std::size_t size;
    std::size_t taken = 0;
};

constexpr std::size_t FieldLength = 32767;

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

bool Within(const core::TRect& rect, const core::ConstGreyImage& picture)
{
    return rect.Left >= 0 && rect.Top >= 0 && rect.Right <= picture.Width && rect.Bottom <= picture.Height &&
           rect.Left <= rect.Right && rect.Top <= rect.Bottom;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Bytes in(data, size);
    PageForm form(PageForm::ImageWidth, PageForm::ImageHeight, 1.0);
    form.FormCreate();
    while (!in.Empty()) {
        switch (in.Byte() % 4) {
        case 0: {
            const std::int32_t position = in.Int32();
            form.TrackBar1Change(position);
            const std::int32_t shown = std::stoi(form.Label1());
            Require(shown >= PageForm::TrackBarMinimum && shown <= PageForm::TrackBarMaximum);
            break;
        }
        case 1: {
            const std::string_view text = in.Text(in.Word() % (FieldLength + 1));
            const std::optional<std::string> failure = form.Button1Click(text);
            Require(failure.has_value() == !core::TryStrToInt(text).has_value());
            if (failure)
                Require(*failure == "''" + std::string(text) + "'' is not a valid integer value.");
            break;
        }
        case 2:
            form.Button2Click();
            break;
        case 3: {
            // Up to a screen and a half each way, at 1/32 to 8 device pixels a unit.
            const std::int32_t width = 1 + in.Word() % 3000, height = 1 + in.Word() % 2000;
            const double ratio = (1 + in.Byte()) / 32.0;
            if (PageForm::CanDraw(width, height, ratio)) {
                form.Redraw(width, height, ratio);
                Require(form.Picture().Width == width && form.Picture().Height == height);
            }
            break;
        }
        }
        const core::ConstGreyImage picture = form.Picture();
        const core::BandedArea changed = form.TakeDamage();
        for (std::int32_t band = 0; band < changed.BandCount(); ++band)
            Require(Within(changed.Band(band), picture));
        for (const PageLabel& label : form.Labels())
            Require(!label.Text.empty() && label.Box.Left <= label.Box.Right && label.Box.Top <= label.Box.Bottom);
    }
    return 0;
}
