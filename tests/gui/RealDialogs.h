#pragma once

// While one lives, modal dialogs open for real instead of failing the test, so a test can
// drive them with wxUIActionSimulator.
class RealDialogs
{
public:
    RealDialogs();
    ~RealDialogs();
    RealDialogs(const RealDialogs&) = delete;
    RealDialogs& operator=(const RealDialogs&) = delete;
};
