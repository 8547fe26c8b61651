#pragma once

#include "online/DownloadRequest.h"

// Download requests that only preset the source and cache switches.

// Reads only the local copies (persistent, then packaged) and writes no cache.
class DownloadRequest_LocalOnly : public DownloadRequest {
public:
    DownloadRequest_LocalOnly()
        : DownloadRequest("DownloadRequest_LocalOnly", false, true, true, false, false) {}
};

// Always asks the server and keeps nothing.
class DownloadRequest_RemoteOnly : public DownloadRequest {
public:
    DownloadRequest_RemoteOnly()
        : DownloadRequest("DownloadRequest_RemoteOnly", true, false, false, false, false) {}
};

// Always asks the server and keeps the result with its header file.
class DownloadRequest_RemoteWCaching : public DownloadRequest {
public:
    DownloadRequest_RemoteWCaching()
        : DownloadRequest("DownloadRequest_RemoteWCaching", true, false, false, true, true) {}
};
