#pragma once

#include "gamedata/Pk3Progress.h"

#include <memory>

class wxProgressDialog;
class wxWindow;

// Shows the archive index's work in a progress dialog with a Cancel button.
class Pk3ProgressDialog : public Pk3Progress
{
public:
    explicit Pk3ProgressDialog(wxWindow* parent);
    ~Pk3ProgressDialog() override;

    void Open(const wxString& title, const wxString& message, int range) override;
    bool Update(int value, const wxString& message) override;
    void Close() override;

private:
    wxWindow* parent;
    std::unique_ptr<wxProgressDialog> dialog;
};
