#include "FontConfigWarmUp.h"

#ifdef TRANSFORM2D_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

FontConfigWarmUp::FontConfigWarmUp()
{
#ifdef TRANSFORM2D_HAVE_FONTCONFIG
    reader = std::thread([] { FcInit(); });
#endif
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
