// The time service and polkit over Qt's D-Bus module, which Qt's own platform integration loads
// anyway, so the rights check adds no library to the start.
#include "platform/linux/time_service.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusReply>
#include <QEventLoop>
#include <QMap>
#include <QString>
#include <QTimer>
#include <QVariantMap>
#include <optional>
#include <utility>

namespace {

const QString kTimeService = QStringLiteral("org.freedesktop.timedate1");
const QString kPolkit = QStringLiteral("org.freedesktop.PolicyKit1");
const QString kBusDaemon = QStringLiteral("org.freedesktop.DBus");
const QString kSetTimeAction = QStringLiteral("org.freedesktop.timedate1.set-time");
constexpr unsigned kAllowUserInteraction = 1;

// polkit's subject: a kind and its details, (sa{sv}).
struct TPolkitSubject {
  QString Kind;
  QVariantMap Details;
};

QDBusArgument& operator<<(QDBusArgument& Argument, const TPolkitSubject& Subject) {
  Argument.beginStructure();
  Argument << Subject.Kind << Subject.Details;
  Argument.endStructure();
  return Argument;
}

const QDBusArgument& operator>>(const QDBusArgument& Argument, TPolkitSubject& Subject) {
  Argument.beginStructure();
  Argument >> Subject.Kind >> Subject.Details;
  Argument.endStructure();
  return Argument;
}

} // namespace

Q_DECLARE_METATYPE(TPolkitSubject)

namespace platform::linux {

namespace {

QDBusMessage PolkitCall(const QString& Method) {
  return QDBusMessage::createMethodCall(
      kPolkit, QStringLiteral("/org/freedesktop/PolicyKit1/Authority"),
      QStringLiteral("org.freedesktop.PolicyKit1.Authority"), Method);
}

// CheckAuthorization of the set-time action for this connection's own name, the subject that
// the time service asks about too, so that an authorisation polkit keeps serves its check.
QDBusMessage CheckMessage(const QDBusConnection& Bus, unsigned Flags, const QString& CancelId) {
  qDBusRegisterMetaType<TPolkitSubject>();
  qDBusRegisterMetaType<QMap<QString, QString>>();
  QDBusMessage Check = PolkitCall(QStringLiteral("CheckAuthorization"));
  const TPolkitSubject Self{QStringLiteral("system-bus-name"),
                            {{QStringLiteral("name"), Bus.baseService()}}};
  Check << QVariant::fromValue(Self) << kSetTimeAction
        << QVariant::fromValue(QMap<QString, QString>()) << Flags << CancelId;
  return Check;
}

// A reply this process made itself (its own or the bus library's timeout) has no sender.
TBusError ErrorOf(const QDBusMessage& Reply) {
  const bool FromBus = Reply.service() == kBusDaemon;
  return {Reply.errorName().toStdString(), Reply.errorMessage().toStdString(), FromBus,
          !FromBus && !Reply.service().isEmpty()};
}

bool IsReply(const QDBusMessage& Reply) { return Reply.type() == QDBusMessage::ReplyMessage; }

// (bba{ss}): authorized, challenge, details.
TPolkitAnswer AnswerOf(const QDBusMessage& Reply) {
  TPolkitAnswer Answer;
  if (Reply.arguments().isEmpty()) return Answer;
  const QDBusArgument Result = Reply.arguments().at(0).value<QDBusArgument>();
  QMap<QString, QString> Details;
  Result.beginStructure();
  Result >> Answer.Authorized >> Answer.Challenge >> Details;
  Result.endStructure();
  for (auto It = Details.cbegin(); It != Details.cend(); ++It)
    Answer.Details[It.key().toStdString()] = It.value().toStdString();
  return Answer;
}

// The reply to Call, the window painting and its input held back (HoldInput) meanwhile, or a
// NoReply error of this process once TimeoutMs have passed. The wait is a precise timer of ours:
// the bus library's own timeout runs on one of Qt's coarse timers, which may end a wait 5 % early.
// That one is set longer and only frees the call should ours never fire.
QDBusMessage AwaitReply(QDBusConnection& Bus, const QDBusMessage& Call, int TimeoutMs,
                        const THoldInput& HoldInput) {
  const QDBusPendingCall Pending = Bus.asyncCall(Call, TimeoutMs + TimeoutMs / 10 + 1000);
  if (!Pending.isFinished()) {
    QDBusPendingCallWatcher Watcher(Pending);
    QEventLoop Loop;
    QObject::connect(&Watcher, &QDBusPendingCallWatcher::finished, &Loop, &QEventLoop::quit);
    QTimer Limit;
    Limit.setTimerType(Qt::PreciseTimer);
    Limit.setSingleShot(true);
    QObject::connect(&Limit, &QTimer::timeout, &Loop, &QEventLoop::quit);
    const std::shared_ptr<void> Hold = HoldInput ? HoldInput() : nullptr;
    Limit.start(TimeoutMs);
    if (!Watcher.isFinished()) Loop.exec();
    if (!Watcher.isFinished())
      return QDBusMessage::createError(
          QDBusError::NoReply,
          QStringLiteral("Did not receive a reply within %1 ms.").arg(TimeoutMs));
  }
  return Pending.reply();
}

class TBusTimeService final : public TTimeService {
public:
  explicit TBusTimeService(THoldInput HoldInput) : FHoldInput(std::move(HoldInput)) {}
  TBusTimeService(const TBusTimeService&) = delete;
  TBusTimeService& operator=(const TBusTimeService&) = delete;
  ~TBusTimeService() override {
    if (!FName.isEmpty()) QDBusConnection::disconnectFromBus(FName);
  }

  bool Present() override {
    std::optional<QDBusConnection> Bus = SystemBus();
    if (!Bus) return false;
    const QDBusReply<bool> Owned = Bus->interface()->isServiceRegistered(kTimeService);
    if (Owned.isValid() && Owned.value()) return true;
    // Only a service that starts counts: a name that the bus lists but cannot start (a
    // systemd service where systemd does not run) answers nothing.
    QDBusMessage Start =
        QDBusMessage::createMethodCall(kBusDaemon, QStringLiteral("/org/freedesktop/DBus"),
                                       kBusDaemon, QStringLiteral("StartServiceByName"));
    Start << kTimeService << 0u;
    return IsReply(Bus->call(Start, QDBus::Block, kTimeServiceStartTimeoutMs));
  }

  TSetTimeRight MaySetTime() override {
    std::optional<QDBusConnection> Bus = SystemBus();
    if (!Bus) return {false, NoSystemBusCause()};
    if (!Present()) return {false, NoTimeServiceCause()};
    const QDBusMessage Reply =
        Bus->call(CheckMessage(*Bus, 0, QString()), QDBus::Block, kPolkitCheckTimeoutMs);
    if (!IsReply(Reply)) return {false, PolkitCheckFailedCause(ErrorOf(Reply))};
    if (StepAfterCheck(AnswerOf(Reply)) == TPolkitStep::Refused)
      return {false, PolkitRefusedCause()};
    return {true, {}};
  }

  bool Authorise() override {
    std::optional<QDBusConnection> Bus = SystemBus();
    if (!Bus) throw EClockNotSet(NoSystemBusText());
    // First without a prompt: whether a password would help at all, and whether polkit keeps
    // what the user proves.
    const QDBusMessage First =
        AwaitReply(*Bus, CheckMessage(*Bus, 0, QString()), kPolkitCheckTimeoutMs, FHoldInput);
    if (!IsReply(First)) throw EClockNotSet(PolkitErrorText(ErrorOf(First)));
    switch (StepAfterCheck(AnswerOf(First))) {
    case TPolkitStep::Change: return true;
    case TPolkitStep::LeaveToService: return false;
    case TPolkitStep::Refused: throw EClockNotSet(PolkitRefusedText());
    case TPolkitStep::AskUser: break;
    }
    const QString CancelId =
        QStringLiteral("clockshift-%1-%2").arg(QCoreApplication::applicationPid()).arg(++FChecks);
    const QDBusMessage Reply = AwaitReply(*Bus, CheckMessage(*Bus, kAllowUserInteraction, CancelId),
                                          kTimeServiceReplyTimeoutMs, FHoldInput);
    if (!IsReply(Reply)) {
      // Nobody waits for this check any more: a password typed later must not authorise.
      QDBusMessage Cancel = PolkitCall(QStringLiteral("CancelCheckAuthorization"));
      Cancel << CancelId;
      Bus->call(Cancel, QDBus::Block, kPolkitCheckTimeoutMs);
      throw EClockNotSet(PolkitErrorText(ErrorOf(Reply)));
    }
    const TPolkitAnswer Answer = AnswerOf(Reply);
    if (!Answer.Authorized) throw EClockNotSet(NotAuthorisedText(Answer));
    return true;
  }

  void ShiftBy(std::int64_t OffsetUs, bool Authorised) override {
    std::optional<QDBusConnection> Bus = SystemBus();
    if (!Bus) throw ETimeServiceUnavailable(NoSystemBusText());
    QDBusMessage Call =
        QDBusMessage::createMethodCall(kTimeService, QStringLiteral("/org/freedesktop/timedate1"),
                                       kTimeService, QStringLiteral("SetTime"));
    Call << static_cast<qlonglong>(OffsetUs) << true << true; // relative, interactive
    Call.setInteractiveAuthorizationAllowed(true);
    const QDBusMessage Reply = AwaitReply(*Bus, Call, kTimeServiceReplyTimeoutMs, FHoldInput);
    if (IsReply(Reply)) return;
    const TBusError Error = ErrorOf(Reply);
    if (IsServiceUnavailable(Error))
      throw ETimeServiceUnavailable(TimeServiceErrorText(Error, Authorised));
    throw EClockNotSet(TimeServiceErrorText(Error, Authorised));
  }

private:
  // The system bus; a connection that was lost is replaced by a new one.
  std::optional<QDBusConnection> SystemBus() {
    if (!FName.isEmpty()) {
      const QDBusConnection Current(FName);
      if (Current.isConnected()) return Current;
      QDBusConnection::disconnectFromBus(FName);
    }
    FName = QStringLiteral("clockshift-system-bus-%1").arg(++FConnections);
    const QDBusConnection Bus = QDBusConnection::connectToBus(QDBusConnection::SystemBus, FName);
    if (!Bus.isConnected()) return std::nullopt;
    return Bus;
  }

  THoldInput FHoldInput;
  QString FName;
  int FConnections = 0;
  int FChecks = 0;
};

} // namespace

std::unique_ptr<TTimeService> CreateBusTimeService(THoldInput HoldInput) {
  return std::make_unique<TBusTimeService>(std::move(HoldInput));
}

} // namespace platform::linux
