// renderer's run: the options, the imposition pass and the manual-duplex
// pass, and the page-info file at the end. The engine of each pass comes
// from a factory, so tests can watch a run with an engine of their own.
#pragma once
#include <functional>
#include <memory>

#include "RendererEngine.h"

using EngineFactory = std::function<std::unique_ptr<RendererEngine>()>;

// Every argument after the program name is key=value. Always 0.
int rendererMain(int argc, const char** argv, const EngineFactory& createEngine);
