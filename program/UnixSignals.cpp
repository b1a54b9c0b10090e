/*
 * Turns the given Unix signals into Received emissions. Each handler writes the signal number as
 * one byte into a file-scope socket pair, and a notifier reads that byte in the event loop.
 */
#include "program/UnixSignals.h"

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int Sockets[2] = {-1, -1};

void Handler(int signal) {
  const unsigned char byte = static_cast<unsigned char>(signal);
  [[maybe_unused]] const ssize_t ignored = ::write(Sockets[0], &byte, 1);
}
}  // namespace

TUnixSignals::TUnixSignals(std::initializer_list<int> watched, QObject* parent) : QObject(parent) {
  // If the pair cannot be made, no handler is installed and the signals keep their former
  // handling.
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, Sockets) != 0) return;
  FNotifier = new QSocketNotifier(Sockets[1], QSocketNotifier::Read, this);
  connect(FNotifier, &QSocketNotifier::activated, this, &TUnixSignals::ReadSignal);
  for (int signal : watched) {
    struct sigaction action {};
    action.sa_handler = Handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signal, &action, nullptr);
  }
}

TUnixSignals::~TUnixSignals() {
  delete FNotifier;
  ::close(Sockets[0]);
  ::close(Sockets[1]);
  Sockets[0] = Sockets[1] = -1;
}

void TUnixSignals::ReadSignal() {
  unsigned char byte = 0;
  if (::read(Sockets[1], &byte, 1) == 1) emit Received(byte);
}
