/*
 * Gives each object a rising id and its life token.
 */
#include "engine/core/Object.h"

namespace eng {
namespace {
uint64_t g_nextId = 1;
}

Object::Object() : id_(g_nextId++), life_(std::make_shared<char>(0)) {}
Object::~Object() = default;

} // namespace eng
