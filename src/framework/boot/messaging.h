#pragma once

#include "framework/boot/mediator_plug.h"
#include "framework/util/b_clone.h"

#include <any>

// Messages from one entity or screen to one other, as against notifications, which go to whoever listens.

struct MsgParam : BClone {
    int Sender = 0;
    int Receiver = 0;
    float Delay = 0;
    int commond = 0;
    std::any param;
    int arg1 = 0;
    int arg2 = 0;
};

/// What to do when the receiver is not there.
enum class MsgRecType { MakeSure, IgnoreIt };

class IMsgSender {
public:
    virtual ~IMsgSender() = default;
    virtual bool SendMessage(int senderID, int recID, const MsgParam& param) = 0;
    virtual void SendMessageAsync(int senderID, int recID, const MsgParam& param) = 0;
};

class IMsgSenderEx {
public:
    virtual ~IMsgSenderEx() = default;
    virtual bool sendMessage(MediatorEnum sender, MediatorEnum receiver, const MsgParam& param,
                             bool anonymous, MsgRecType sure) = 0;
    virtual void SendMessageAsync(MediatorEnum sender, MediatorEnum receiver, const MsgParam& param,
                                  bool anonymous, MsgRecType sure) = 0;
};

class ITask {
public:
    virtual ~ITask() = default;
    virtual void Run() = 0;
};

class HttpTask {};
