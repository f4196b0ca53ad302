// The abstract device link.
#include "Connection.h"

Connection::~Connection() = default;
