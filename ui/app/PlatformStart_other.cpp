// Platforms without needs of their own at start (macOS).

#include "PlatformStart.h"

struct PlatformStart::Parts {};

void PlatformStart::PrepareOutput() {}

PlatformStart::PlatformStart(int, char**) : parts(std::make_unique<Parts>()) {}

PlatformStart::~PlatformStart() = default;

void PlatformStart::ApplicationReady() {}
