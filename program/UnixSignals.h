#pragma once
// Unix signals turned into a Qt signal on the UI thread: the handler only
// writes a byte to a socket pair; a socket notifier reads it in the event loop.

#include <QObject>
#include <QSocketNotifier>
#include <initializer_list>

class TUnixSignals : public QObject {
  Q_OBJECT
 public:
  TUnixSignals(std::initializer_list<int> watched, QObject* parent = nullptr);
  ~TUnixSignals() override;

 signals:
  void Received(int signal);

 private:
  void ReadSignal();
  QSocketNotifier* FNotifier = nullptr;
};
