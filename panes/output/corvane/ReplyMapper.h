// The reply mapper: turns a web-service reply into the fixed-layout record
// of its operation through the tables of XMLToStruct.h, and the small tree
// readers that the operations use on replies (error details, the key, the
// device description). A reply larger than kCRVReplyCap or nested deeper
// than kCRVMaxDepth is refused before any walk.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <optional>
#include <pugixml.hpp>
#include <string>

#include "XMLToStruct.h"

// The largest reply the client reads or maps (the middle server's screen
// definition is the largest one a device sends).
inline constexpr size_t kCRVReplyCap = 8u * 1024 * 1024;
// The deepest element nesting of a reply.
inline constexpr int kCRVMaxDepth = 256;
// Mapped texts are read up to this many bytes.
inline constexpr size_t kCRVMaxTextBytes = 1023;

namespace corvane {

// Parses reply bytes into doc: whitespace-only text dropped, no DTD, no
// entities but the predefined ones. 0, or -1 when the reply is larger than
// the cap, not well-formed, or nested too deep.
int parseReply(const char* data, size_t size, pugi::xml_document& doc);

}  // namespace corvane

// 0 when done; -50 for an argument of none; -1 when the reply is not
// well-formed (or too large or deep); -2 when no element has the response
// tag; otherwise the result of the last store. The record must be as large
// as the response table's row says.
int GetStructFromRes(const std::string* reply, const char* responseTag, int requestItem,
                     void* record);

// Maps the children of element into the record at recordStart, which is
// recordSize bytes long; no store leaves it.
int GetStructFromResRecursive(pugi::xml_node element, const XMLToStructEntry* table, uint64_t count,
                              uint8_t* recordStart, uint64_t recordSize);

// 0 and the text of the element's first child when that child is text; -2
// and an empty text when the node is not an element or its first child is
// not text; -50 and an empty text for a node of none.
int getXmlTagTextFromTree(pugi::xml_node node, std::string& text);

// Stores the element's text with the value type into destination (a slot of
// width bytes): 0 when stored or nothing to store, -1 without a node or text.
int getXmlTagValueFromTree(pugi::xml_node node, uint64_t valueType, void* destination,
                           uint64_t width);

// 0 and the element's name; -2 for a node that is not an element; -50 for none.
int getXmlRootTagNameFromTree(pugi::xml_node node, std::string& name);

// The index-th text (from 0, depth first) whose parent element is called
// name, or no text; -50 for a tree or name of none, else 0.
int getXmlValueFromTree(pugi::xml_node tree, const char* name, int index,
                        std::optional<std::string>& text);
int getXmlValueFromTreeLoop(pugi::xml_node tree, const char* name, int& index,
                            std::optional<std::string>& text, int depth);

// The index-th element called name, depth first, not looking inside the
// matches it counts past; element stays empty when there is none. -50 for
// a missing argument, else 0.
int getXmlTreeChildFromTree(pugi::xml_node tree, const char* name, int& index,
                            pugi::xml_node& element);
