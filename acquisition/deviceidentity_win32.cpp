#include "acquisition/deviceidentity.h"

// Windows gives each device instance its own COM number and keeps it: the
// name is the identity the system gives, and a network port's is its address.
std::string deviceIdentityOf(const std::string& path, const std::string&)
{
    return path;
}
