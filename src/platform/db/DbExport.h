#pragma once

// The database layer is a shared library of its own (one session registry per process),
// built with hidden visibility: only what carries this mark is exported.
#define DB_EXPORT __attribute__((visibility("default")))
