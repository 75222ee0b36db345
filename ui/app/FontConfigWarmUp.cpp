/*
 * Loads fontconfig on its own thread, joined once, in Finish or at destruction.
 */
#include "FontConfigWarmUp.h"

#include <fontconfig/fontconfig.h>

FontConfigWarmUp::FontConfigWarmUp()
{
    reader = std::thread([] { FcInit(); });
}

FontConfigWarmUp::~FontConfigWarmUp()
{
    Finish();
}

void FontConfigWarmUp::Finish()
{
    if (reader.joinable())
        reader.join();
}
