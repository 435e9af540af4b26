/*
 * Picks the Japanese sentence that explains a failed fetch by its kind. A kind without a sentence
 * gives an empty string, so a caller has to be ready for that.
 */
#include "lookup/failure_sentence.h"

namespace zorvek::lookup {

std::string failure_sentence(const FailureOutcome& failure) {
  switch (failure.kind) {
    case net::FailureKind::no_network:
      return "ネットワークに接続されていないか、サーバー名を解決できませんでした。";
    case net::FailureKind::connection_refused:
      return "サーバーに接続を拒否されました。しばらくしてからもう一度お試しください。";
    case net::FailureKind::timed_out:
      return "サーバーからの応答がないまま時間切れになりました。";
    case net::FailureKind::tls:
      return "安全な接続を確立できませんでした（証明書または TLS の問題）。";
    case net::FailureKind::too_many_redirects:
      return "転送（リダイレクト）が多すぎるため、ページを取得できませんでした。";
    case net::FailureKind::insecure_redirect:
      return "暗号化されていないアドレスへ転送されたため、取得を中止しました。";
    case net::FailureKind::invalid_redirect:
      return "転送（リダイレクト）先のアドレスが不正なため、取得を中止しました。";
    // The one sentence built at run time: a status of 404 appears in it as "HTTP 404".
    case net::FailureKind::http_status:
      return "サーバーがエラー（HTTP " + std::to_string(failure.http_status) + "）を返しました。";
    case net::FailureKind::broken_response:
      return "サーバーからの応答が壊れているか、途中で途切れていました。";
    case net::FailureKind::response_too_large:
      return "サーバーからの応答が大きすぎるため、読み込みを中止しました。";
    // Named here rather than left to a default, so that a compiler that checks enum switches can
    // point out a kind added later.
    case net::FailureKind::cancelled:
    case net::FailureKind::other:
      break;
  }
  return {};
}

}  // namespace zorvek::lookup
