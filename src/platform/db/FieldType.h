#pragma once

namespace platform::db {

/// Kinds of dataset fields, as the screens distinguish them.
enum class FieldType { String, Memo, Float, Integer, DateTime, Blob };

} // namespace platform::db
