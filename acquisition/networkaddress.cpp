/*
 * Splits a network port name into host and port text by string checks alone, with no lookup and no
 * socket. networkAddressOf strips the scheme, splits the rest at its last colon, unwraps brackets
 * and then checks both halves, so a result it returns has passed isHost and isPortNumber.
 * isNetworkPath looks at the scheme only and so accepts names that networkAddressOf turns down.
 */
#include "acquisition/networkaddress.h"

#include <algorithm>
#include <cctype>

namespace {
const std::string TcpScheme = "tcp://";
const std::string Rfc2217Scheme = "rfc2217://";

// prefix must be lower case, as only text's characters are lowered.
bool startsWithNoCase(const std::string& text, const std::string& prefix)
{
    return text.size() >= prefix.size()
        && std::equal(prefix.begin(), prefix.end(), text.begin(),
            [](char lower, char c) { return std::tolower(static_cast<unsigned char>(c)) == lower; });
}

bool isPortNumber(const std::string& text)
{
    // Five digits at most keep std::stoi from overflowing; a leading zero is refused, which also
    // rules out port 0.
    if (text.empty() || text.size() > 5 || text.front() == '0')
        return false;
    if (!std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return false;
    return std::stoi(text) <= 65535;
}

// A name or address: letters, digits and the few marks names and addresses use.
bool isHost(const std::string& text)
{
    return !text.empty() && text.size() <= 253 && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_' || c == ':';
    });
}
}

bool isNetworkPath(const std::string& path)
{
    return startsWithNoCase(path, TcpScheme) || startsWithNoCase(path, Rfc2217Scheme);
}

std::optional<NetworkAddress> networkAddressOf(const std::string& path)
{
    NetworkAddress address;
    std::string rest;
    if (startsWithNoCase(path, TcpScheme)) {
        rest = path.substr(TcpScheme.size());
    } else if (startsWithNoCase(path, Rfc2217Scheme)) {
        address.rfc2217 = true;
        rest = path.substr(Rfc2217Scheme.size());
    } else {
        return std::nullopt;
    }
    // The last colon, since an IPv6 host has its own: [::1]:4000 splits into [::1] and 4000.
    const std::size_t colon = rest.rfind(':');
    if (colon == std::string::npos)
        return std::nullopt;
    address.host = rest.substr(0, colon);
    address.port = rest.substr(colon + 1);
    if (address.host.size() >= 2 && address.host.front() == '[' && address.host.back() == ']')
        address.host = address.host.substr(1, address.host.size() - 2);
    else if (address.host.find(':') != std::string::npos)
        return std::nullopt; // an IPv6 address needs its brackets
    if (!isHost(address.host) || !isPortNumber(address.port))
        return std::nullopt;
    return address;
}
