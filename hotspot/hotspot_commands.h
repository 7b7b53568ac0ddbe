#pragma once
// The command lines the program runs to create, start, inspect and stop the
// hosted network and to list its clients, and the sequences they are queued
// in. A sequence is its commands followed by an END entry whose command line
// is the sequence's name; it carries its own follow-ups and the handlers that
// take its results, so what a result does is read here, beside its command.
#include <string>

#include "engine/command_queue.h"

namespace wavenest {

// The lines that need the command interpreter (a pipeline) or are run
// through it as they always were start it with /d, so that no AutoRun command
// of the registry runs first, and /v:off, so that a DelayedExpansion setting
// cannot make "!" expand. No text from the user or the system is in them.
#define WAVENEST_INTERPRETER "cmd /d /v:off /c "
inline constexpr const char* startCommand = WAVENEST_INTERPRETER "netsh wlan start hostednetwork";
inline constexpr const char* stopCommand = WAVENEST_INTERPRETER "netsh wlan stop hostednetwork";
inline constexpr const char* statusCommand = WAVENEST_INTERPRETER "netsh wlan show hostednetwork";
inline constexpr const char* securityCommand = "netsh wlan show hostednetwork setting=security";
inline constexpr const char* driversCommand = WAVENEST_INTERPRETER "netsh wlan show drivers";
inline constexpr const char* serviceStartCommand = WAVENEST_INTERPRETER "net start wlansvc";
inline constexpr const char* serviceStopCommand = WAVENEST_INTERPRETER "net stop wlansvc";
// Two spaces after the first bar, as the tools have always been called.
inline constexpr const char* arpCommand =
    WAVENEST_INTERPRETER "arp -a |  findstr /V 255 | findstr /V Interface | findstr /V Type";
#undef WAVENEST_INTERPRETER

// Who takes the sequences' results. An empty handler drops its result; the
// sequences built without handlers are the same commands, for comparing.
struct HostedNetworkHandlers {
    ResultHandler firstStartFailed;     // the first start failed (after a 1 s pause)
    StepHook shareAfterFirstStart;      // the first start succeeded, before the stop that follows it
    ResultHandler started;              // create and start ran through
    ResultHandler stopped;              // the Stop's command ended, either way
    ResultHandler driversRead;          // the driver report, either way
    ResultHandler statusRead;           // the status query of the main queue, either way
    ResultHandler securityRead;         // the security query, either way
    ResultHandler refreshStatusRead;    // the client refresh's status query, either way
    ResultHandler clientsListed;        // the ARP table, either way
};

// Builds one of the sequences below with its handlers.
using SequenceBuilder = CommandList (*)(const HostedNetworkHandlers& handlers);

// start, stop, start, END "CREATE_AND_START", then the status and the
// security sequences: eight entries. The network is set up (allowed, named,
// keyed) before, through the system's wireless programming interface
// (SetUpHostedNetwork), so that the key is never on a command line.
// The first start shares the chosen connection after it succeeds and pauses
// 1 s after it fails; the stop between the starts pauses 4 s either way.
CommandList CreateAndStartSequence(const HostedNetworkHandlers& handlers = {});
// The start-up inspection: drivers, status, security, each with its END.
CommandList InspectionSequence(const HostedNetworkHandlers& handlers = {});
// Stop button and exit.
CommandList StopSequence(const HostedNetworkHandlers& handlers = {});
// The client refresh on the clients queue: status for the MAC addresses, then
// the ARP table for their IP addresses.
CommandList ClientRefreshSequence(const HostedNetworkHandlers& handlers = {});
// After the driver report found the wireless service stopped: start it and
// look again, then status and security. Its own failure changes nothing.
CommandList ServiceStartSequence(const HostedNetworkHandlers& handlers = {});
// After the driver report found no wireless interface. Nothing takes its result.
CommandList ServiceStopSequence(const HostedNetworkHandlers& handlers = {});

}  // namespace wavenest
