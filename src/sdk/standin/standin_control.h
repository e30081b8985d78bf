#pragma once

// What the stand-in library offers besides the publisher's entry points, so that tests can steer it. The game
// never uses these; a test looks them up in the loaded library as the bridge looks up the others.

extern "C" {

/// Every call since the last `standinForgetCalls`, up to the latest ten thousand, one a line, as
/// `voLevelFinish(3,7,250,2,0,0,"")`. Texts are quoted, a null text is `null`. The text stays as it is until
/// the next call of this.
const char* standinCalls();
void standinForgetCalls();

/// What an entry point that answers says from now on: "1" or "0" for a bool, a number, or a text. A question
/// is the entry point's name, optionally followed by a space and a page id: "voAdIsReady GameLaunch".
void standinAnswer(const char* question, const char* answer);

/// Calls the game's registered callback with this key at once, on the calling thread.
void standinCallBack(int funcKey);
}
