// The per-model data folder of the installation ("%@" stands for the
// model), with a seam for tests.
#pragma once
#include <string>

// The folder of the model, or empty when the model name could leave the
// data folder ("/" or "..").
std::string sModelFolderPath(const char* model);

// Seam for tests: another folder format.
void vSetModelDirFormat(const std::string& format);
