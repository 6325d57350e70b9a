#pragma once
// Ports on the network, as the port box takes them: tcp://HOST:PORT (a raw
// byte stream: ser2net, socat, a board's own socket) and rfc2217://HOST:PORT
// (a remote serial port whose settings go through the telnet options of
// RFC 2217). HOST is a name, an IPv4 address or an IPv6 address in brackets.
#include <optional>
#include <string>

struct NetworkAddress {
    bool rfc2217 = false;
    std::string host; // without brackets
    std::string port; // 1 to 65535, in decimal
};

// Nothing for a name of another form.
std::optional<NetworkAddress> networkAddressOf(const std::string& path);

// Whether path names a port on the network, well formed or not.
bool isNetworkPath(const std::string& path);
