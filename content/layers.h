#pragma once

namespace content {

// The project's layers and tags, the same for all content and tests.
void RegisterLayersAndTags();

} // namespace content
