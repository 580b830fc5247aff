#pragma once

namespace store {

// Shuts the client library and any embedded engine down; call once before
// the program exits, after every attachment was closed.
void shutdownFirebird();

}  // namespace store
