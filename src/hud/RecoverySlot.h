#pragma once

#include <vector>
#include <wx/string.h>

namespace zorvex
{
// The recovery files of one user lie in one folder, one per running editor: "ID.recovery"
// beside "ID.lock", which that editor holds locked (flock) as long as it runs. The kernel
// drops the lock of a process that ends in any way, a crash or a kill included, so a recovery
// file whose lock can be taken belongs to an editor that is gone, and two editors never write
// the same file.

// The slot of this editor: its lock, taken when opened and held until it closes.
class RecoverySlot
{
public:
    RecoverySlot() = default;
    ~RecoverySlot();
    RecoverySlot(const RecoverySlot&) = delete;
    RecoverySlot& operator=(const RecoverySlot&) = delete;

    // Makes `folder` (for the user alone) when missing and a new slot in it. False, with why
    // in `problem`, when the folder or the lock cannot be made.
    bool Open(const wxString& folder, wxString& problem);
    bool IsOpen() const { return lock >= 0; }
    // Where this editor writes its recovery file; empty while closed.
    const wxString& RecoveryPath() const { return recoveryPath; }
    // Removes the recovery file; the slot stays this editor's.
    void RemoveRecovery();
    // Removes the recovery file and the lock, and lets the slot go.
    void Close();

private:
    int lock = -1;
    wxString lockPath;
    wxString recoveryPath;
};

// A recovery file of an editor that is gone. While this object lives it holds that file's
// lock, so that another editor starting at the same time does not offer it too.
class OrphanedRecovery
{
public:
    OrphanedRecovery(wxString recoveryFile, wxString lockFile, int lockDescriptor);
    ~OrphanedRecovery();
    OrphanedRecovery(OrphanedRecovery&& other) noexcept;
    OrphanedRecovery& operator=(OrphanedRecovery&& other) noexcept;
    OrphanedRecovery(const OrphanedRecovery&) = delete;
    OrphanedRecovery& operator=(const OrphanedRecovery&) = delete;

    const wxString& Path() const { return path; }
    // Removes the recovery file and its lock: it is dealt with.
    void Remove();

private:
    void Release();

    wxString path;
    wxString lockPath;
    int lock = -1;
};

// Claims every recovery file in `folder` whose editor is gone, the one written last first.
// Removes on the way what such editors left without a recovery file: a lock alone, the
// temporary file of a write that was cut short.
std::vector<OrphanedRecovery> ClaimOrphanedRecoveries(const wxString& folder);
} // namespace zorvex
