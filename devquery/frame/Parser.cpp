// The result-reader interface.
#include "Parser.h"

Parser::~Parser() = default;
