#pragma once

// Owner-only files: data files, their engine files beside them, backups and
// files holding secrets are readable and writable by their owner alone.
//
//   vn::sys::restrictNewFilesToOwner();            // once, at start-up
//   vn::sys::makeDatabaseOwnerOnly(dataFile);      // repair an existing one

#include <QString>

namespace vn::sys {

// Files and folders this process creates from now on get no rights for the
// group and others (umask 077). Returns the mask it replaced.
unsigned restrictNewFilesToOwner();

// Takes every right of the group and others from the file; the owner's stay.
// A missing file is left alone (true); false when the mode cannot be changed.
bool makeOwnerOnly(const QString& path);
// The same for a local-engine database file and the files the engine keeps
// beside it ("-wal", "-shm", "-journal").
bool makeDatabaseOwnerOnly(const QString& path);

// True when the file exists and neither its group nor others have any right.
bool isOwnerOnly(const QString& path);

}  // namespace vn::sys
