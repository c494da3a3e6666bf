#pragma once

namespace vn::sys {

// Shows the wait cursor while alive (nothing without a GUI application).
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool m_on = false;
};

}  // namespace vn::sys
