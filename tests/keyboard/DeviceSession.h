#pragma once

#include "keyboard/Keyboard.h"
#include "keyboard/KorinConfig.h"

#include <functional>

// A device and a model as the configurator has them after its start: the initial load and the
// dialog's first read. betweenLoadAndRead runs after the load, before the read (to inject a
// fault into the read alone).
struct Session
{
    CKorinConfig config;
    CKeyboard device;
    BOOL loaded = FALSE;
    BOOL read = FALSE;

    explicit Session(const std::function<void()>& betweenLoadAndRead = nullptr)
    {
        loaded = device.LoadConfig(&config);
        config.SetDevice(&device);
        if (betweenLoadAndRead)
            betweenLoadAndRead();
        read = device.Transfer(&config, kTransferRead, kTransferReadAll);
    }
};
