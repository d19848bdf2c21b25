#pragma once
// An ordinary user for tests of what the files and folders of others deny, when the tests run as
// root too.

#include <gtest/gtest.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tavolen::test {

// The user root becomes: for nobody, a folder of mode 555 is locked.
constexpr uid_t kNobody = 65534;

// An ordinary user for the while: root becomes nobody (keeping root as the saved id to come back
// to); anyone else already is one. Not `wanted`, nothing changes.
class AsOrdinaryUser {
public:
    explicit AsOrdinaryUser(bool wanted = true)
        : m_switched(wanted && geteuid() == 0)
    {
        if (m_switched && (setegid(kNobody) != 0 || seteuid(kNobody) != 0))
            ADD_FAILURE() << "cannot become user " << kNobody << ": " << std::strerror(errno);
    }
    ~AsOrdinaryUser()
    {
        if (m_switched && (seteuid(0) != 0 || setegid(0) != 0))
            ADD_FAILURE() << "cannot become root again: " << std::strerror(errno);
    }
    AsOrdinaryUser(const AsOrdinaryUser&) = delete;
    AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

private:
    bool m_switched;
};

}  // namespace tavolen::test
