// The result-writer interface.
#include "IWriter.h"

IWriter::~IWriter() = default;
