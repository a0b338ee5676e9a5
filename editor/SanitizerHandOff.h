#pragma once

// ThreadSanitizer sees only the synchronisation of code built with it, and the distribution's
// Qt is not: a task handed to Qt's thread pool, and its result handed back through a future,
// would look to it like races. These mark such a hand-over for the sanitizer, so that it
// still checks everything else the threads touch; in any other build they are nothing.

#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define VARNEL_THREAD_SANITIZER 1
#endif
#endif

#ifdef VARNEL_THREAD_SANITIZER
extern "C" {
void __tsan_acquire(void* addr);
void __tsan_release(void* addr);
void __tsan_ignore_thread_begin();
void __tsan_ignore_thread_end();
}
#endif

namespace handoff {

// What this thread wrote before `Publish(token)` happens before what another thread does
// after `Take(token)`, once Qt has passed the work or result on.
inline void Publish([[maybe_unused]] const void* token) {
#ifdef VARNEL_THREAD_SANITIZER
    __tsan_release(const_cast<void*>(token));
#endif
}

inline void Take([[maybe_unused]] const void* token) {
#ifdef VARNEL_THREAD_SANITIZER
    __tsan_acquire(const_cast<void*>(token));
#endif
}

// Qt's own bookkeeping of a hand-over (its task and result storage), which it synchronises
// where the sanitizer cannot see, is left out of the sanitizer's view while this lives.
class QtBookkeeping {
public:
#ifdef VARNEL_THREAD_SANITIZER
    QtBookkeeping() {
        __tsan_ignore_thread_begin();
    }
    ~QtBookkeeping() {
        __tsan_ignore_thread_end();
    }
#else
    QtBookkeeping() {}
    ~QtBookkeeping() {} // user-provided, so that a scope holding one is not an unused variable
#endif
    QtBookkeeping(const QtBookkeeping&) = delete;
    QtBookkeeping& operator=(const QtBookkeeping&) = delete;
};

} // namespace handoff
