#pragma once

#include <QString>

// A short text that tells this machine's users apart, for names of per-user things in
// shared places (the single-instance lock and channel, the command line's runtime
// folder): the numeric user id on Unix, the user name on Windows. Only the characters
// a file name takes anywhere.
QString UserKey();
