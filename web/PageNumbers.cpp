// Writes page-numbers.js, the script module of the numbers the page's
// scripts share with the window's form: the picture's size in units of the
// layout, the track bar's range and steps, and the labels' font. They are
// the form's own, so that each is written once. The build runs it under
// Node.js:
//
//   page_numbers OUTPUT

#include "LabelBoxes.h"
#include "PageForm.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: page_numbers OUTPUT\n", stderr);
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out,
                 "// Made by the build from the window's form (PageNumbers.cpp).\n"
                 "export const PICTURE_UNITS = {width: %d, height: %d};\n"
                 "export const TRACK_BAR = {minimum: %d, maximum: %d, line: %d, page: %d};\n"
                 "export const LABEL_FONT = {pixelSize: %.17g, ascent: %d};\n",
                 PageForm::ImageWidth, PageForm::ImageHeight, PageForm::TrackBarMinimum, PageForm::TrackBarMaximum,
                 PageForm::TrackBarLine, PageForm::TrackBarPage, LabelBoxes::PixelSize, LabelBoxes::Ascent);
    return std::fclose(out) == 0 ? 0 : 1;
}
