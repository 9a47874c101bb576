<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>orv::CAboutDialog</name>
    <message>
        <source>About OrvaneProg</source>
        <translation>OrvaneProg について</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Orvane Programmer Version %1</source>
        <translation>Orvane Programmer バージョン %1</translation>
    </message>
    <message>
        <source>This program is free software under the GNU General Public License, version 3 or later, and comes with no warranty.</source>
        <translation>このプログラムは GNU 一般公衆利用許諾書 (バージョン 3 以降) のもとで配布されるフリーソフトウェアであり、一切の保証はありません。</translation>
    </message>
</context>
<context>
    <name>orv::CConsoleCommands</name>
    <message>
        <source>%1 is empty: it holds no settings.</source>
        <translation>%1 は空です: 設定が含まれていません。</translation>
    </message>
    <message>
        <source>Print this help and end.</source>
        <translation>このヘルプを表示して終了します。</translation>
    </message>
    <message>
        <source>Print the version and end.</source>
        <translation>バージョンを表示して終了します。</translation>
    </message>
    <message>
        <source>Print the MIDI output ports, one a line: its device number, a tab and its name.</source>
        <translation>MIDI 出力ポートを 1 行に 1 つずつ表示します:
デバイス番号、タブ、ポート名。</translation>
    </message>
    <message>
        <source>Send the whole setup of settings file FILE to a MIDI output port, in the order the window sends it when the file is opened, and end.</source>
        <translation>設定ファイル FILE のセットアップ全体を、ウィンドウが
ファイルを開いたときと同じ順序で MIDI 出力ポートへ
送信して終了します。</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>With --send: the port, by its full name, by its device number, or by a part of its name that only one port has. Without it, the port last chosen in the window, else device 0.</source>
        <translation>--send と併用: ポートを完全な名前、デバイス番号、
または 1 つのポートだけが持つ名前の一部で指定します。
省略すると、ウィンドウで最後に選んだポート、なければ
デバイス 0 を使います。</translation>
    </message>
    <message>
        <source>PORT</source>
        <translation>PORT</translation>
    </message>
    <message>
        <source>--export FILE OUT: write the setup of FILE to OUT instead of sending it: OUT ending in .mid as a Standard MIDI File (format 0), ending in .syx as the raw MIDI bytes. Other names are refused.</source>
        <translation>--export FILE OUT: FILE のセットアップを送信する代わりに
OUT へ書き出します。OUT の末尾が .mid ならスタンダード
MIDI ファイル (フォーマット 0)、.syx なら MIDI の生バイト
として書き出します。それ以外の名前は受け付けません。</translation>
    </message>
    <message>
        <source>A settings file to open in the window.</source>
        <translation>ウィンドウで開く設定ファイル。</translation>
    </message>
    <message>
        <source>[FILE]</source>
        <translation>[FILE]</translation>
    </message>
    <message>
        <source>Usage: orvaneprog [options] [FILE]</source>
        <translation>使い方: orvaneprog [オプション] [FILE]</translation>
    </message>
    <message>
        <source>unknown option &apos;--%1&apos;</source>
        <translation>不明なオプション &apos;--%1&apos;</translation>
    </message>
    <message>
        <source>unknown option &apos;-%1&apos;</source>
        <translation>不明なオプション &apos;-%1&apos;</translation>
    </message>
    <message>
        <source>--export needs FILE and OUT</source>
        <translation>--export には FILE と OUT が必要です</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>予期しない引数 &apos;%1&apos;</translation>
    </message>
    <message>
        <source>no MIDI output port: no MIDI system is running, or it has no port to send to.</source>
        <translation>MIDI 出力ポートがありません: MIDI システムが動作していないか、送信先のポートがありません。</translation>
    </message>
    <message>
        <source>MIDI output device 0 cannot be read.</source>
        <translation>MIDI 出力デバイス 0 を読み取れません。</translation>
    </message>
    <message>
        <source>there is no MIDI output port %1.</source>
        <translation>MIDI 出力ポート %1 はありません。</translation>
    </message>
    <message>
        <source>no MIDI output port matches &apos;%1&apos;.</source>
        <translation>&apos;%1&apos; に一致する MIDI 出力ポートはありません。</translation>
    </message>
    <message>
        <source>port &apos;%1&apos; is ambiguous: %2.</source>
        <translation>ポート &apos;%1&apos; はあいまいです: %2。</translation>
    </message>
    <message>
        <source>port %1 cannot be opened: %2</source>
        <translation>ポート %1 を開けません: %2</translation>
    </message>
    <message>
        <source>%1 of %2 messages did not reach port %3: %4</source>
        <translation>%2 件中 %1 件のメッセージがポート %3 に届きませんでした: %4</translation>
    </message>
    <message>
        <source>Sent %1 messages to port %2 %3.</source>
        <translation>%1 件のメッセージをポート %2 %3 に送信しました。</translation>
    </message>
    <message>
        <source>%1: the name must end in .mid (Standard MIDI File) or .syx (raw MIDI).</source>
        <translation>%1: 名前の末尾は .mid (スタンダード MIDI ファイル) または .syx (MIDI 生データ) でなければなりません。</translation>
    </message>
    <message>
        <source>Wrote %1 messages to %2.</source>
        <translation>%1 件のメッセージを %2 に書き出しました。</translation>
    </message>
    <message>
        <source>IN</source>
        <translation>IN</translation>
    </message>
    <message>
        <source>N|all</source>
        <translation>N|all</translation>
    </message>
    <message>
        <source>--device-id takes 1 to 32 or all, not &apos;%1&apos;</source>
        <translation>--device-id には 1 ～ 32 または all を指定します (&apos;%1&apos; は指定できません)</translation>
    </message>
    <message>
        <source>--import needs IN and OUT</source>
        <translation>--import には IN と OUT が必要です</translation>
    </message>
    <message>
        <source>%1 is the file to import from; the settings go to another file.</source>
        <translation>%1 はインポート元のファイルです。設定は別のファイルに書き込んでください。</translation>
    </message>
    <message>
        <source>Imported %1 into %2: %3.</source>
        <translation>%1 を %2 にインポートしました: %3。</translation>
    </message>
    <message>
        <source>With --send: &apos;cable&apos; sends no faster than a MIDI cable carries (31250 baud), &apos;none&apos; as fast as the MIDI system takes the messages. Without it: cable to a hardware port (on ALSA one the sequencer types as hardware or as a port to a device), none to a program&apos;s port, unless ORVANEPROG_PACE says otherwise.</source>
        <translation>--send と併用: &apos;cable&apos; は MIDI ケーブルの伝送速度
(31250 ボー) を超えない速さで、&apos;none&apos; は MIDI システムが
受け取れる速さで送信します。省略すると、ハードウェアの
ポート (ALSA ではシーケンサーがハードウェアまたは機器への
ポートとして示すもの) へは cable、プログラムのポートへは
none になります (ORVANEPROG_PACE で指定すればそれに
従います)。</translation>
    </message>
    <message>
        <source>--pace goes with --send</source>
        <translation>--pace は --send と一緒に指定します</translation>
    </message>
    <message>
        <source>--pace takes &apos;cable&apos; or &apos;none&apos;, not &apos;%1&apos;</source>
        <translation>--pace には &apos;cable&apos; または &apos;none&apos; を指定します (&apos;%1&apos; は指定できません)</translation>
    </message>
    <message>
        <source>only %1 of %2 messages left for port %3: %4</source>
        <translation>ポート %3 へ送信できたのは %2 件中 %1 件のメッセージだけです: %4</translation>
    </message>
    <message>
        <source>--import IN OUT: read the setup that the Standard MIDI File (format 0, 1 or 2; a name ending in .mid or .midi must be one) or raw MIDI file (well-formed from its first byte to its last) IN carries (an export of this program, or a sequencer&apos;s or librarian&apos;s file) and write it to the settings file OUT. Prints what was read, taken and left aside.</source>
        <translation>--import IN OUT: スタンダード MIDI ファイル (フォーマット
0、1、2。名前の末尾が .mid か .midi なら必ずこの形式)
または MIDI 生データファイル (先頭から末尾まで正しい
MIDI) の IN に含まれるセットアップ (このプログラムの
エクスポート、またはシーケンサーやライブラリアンの
ファイル) を読み込み、設定ファイル OUT に書き込みます。
読み込んだもの、取り込んだもの、取り込まなかったもの
を表示します。</translation>
    </message>
    <message>
        <source>
Examples:
  orvaneprog --import song.mid setup.orv     the setup at the head of a song
  orvaneprog --send setup.orv --device-id all  to every module on the cable

Which device ID: a GS module at its factory setting answers to 17;
TiMidity++ takes 17 only (no other ID, not all); FluidSynth checks the
ID but applies none of these data sets, only the channel messages.
&apos;all&apos; reaches every module on the cable.
</source>
        <translation>
例:
  orvaneprog --import song.mid setup.orv     曲の先頭のセットアップ
  orvaneprog --send setup.orv --device-id all  ケーブル上の全音源へ

デバイス ID の選び方: 工場出荷時の設定の GS 音源は 17 に応答します。
TiMidity++ は 17 だけを受け付けます (ほかの ID も all も不可)。
FluidSynth は ID を確かめますが、これらのデータセットは適用せず、
チャンネル メッセージだけを適用します。
&apos;all&apos; はケーブル上のすべての音源に届きます。
</translation>
    </message>
    <message>
        <source>%1 cannot be written.</source>
        <translation>%1 に書き込めません。</translation>
    </message>
    <message>
        <source>Programs a GS-compatible MIDI tone generator.
Without options the window opens, with FILE (a .orv settings file) if one is
named.

Switches for file managers and scripts, written with &apos;/&apos; or &apos;-&apos;:
  /p FILE, /pt FILE PRINTER DRIVER PORT
                   open FILE without showing the window, then end (nothing
                   is printed)
  /Unregister, /Unregserver
                   remove the program&apos;s desktop registration and settings,
                   say so and end; with /Embedding without saying so
  /Embedding, /Automation, /dde
                   the window opens as without them
Any other word that begins with a single &apos;-&apos; is ignored: the window opens.

The manual page, man orvaneprog, also describes the panel, the files the
program writes and what ending it with a signal does.</source>
        <translation>GS 互換の MIDI 音源をプログラムします。
オプションなしではウィンドウが開き、FILE (.orv 設定ファイル) を
指定するとそれを開きます。

ファイルマネージャーやスクリプト向けのスイッチ (&apos;/&apos; または &apos;-&apos; で指定):
  /p FILE, /pt FILE PRINTER DRIVER PORT
                   ウィンドウを表示せずに FILE を開いて終了します
                   (何も印刷しません)
  /Unregister, /Unregserver
                   プログラムのデスクトップ登録と設定を削除し、その旨を
                   表示して終了します。/Embedding と併用すると表示しません
  /Embedding, /Automation, /dde
                   スイッチなしと同じようにウィンドウが開きます
1 つの &apos;-&apos; で始まるその他の語は無視され、ウィンドウが開きます。

マニュアル ページ (man orvaneprog) では、パネル、プログラムが書き込む
ファイル、シグナルで終了したときの動作についても説明しています。</translation>
    </message>
    <message>
        <source>With --send, --export, --import, --get and --verify: the GS device ID, 1 to 32 as the device shows it (17 at its factory setting), or &apos;all&apos; (in any case) for every device. Without it, the ID chosen in the window, else 17. An import takes data sets for this ID and for all.</source>
        <translation>--send、--export、--import、--get、--verify と併用:
GS のデバイス ID を、機器の表示どおりの 1 ～ 32
(工場出荷時は 17)、またはすべての機器に届く &apos;all&apos;
(大文字小文字は問いません) で指定します。省略すると、
ウィンドウで選んだ ID、なければ 17 を使います。
インポートでは、この ID 宛てと all 宛てのデータセット
を取り込みます。</translation>
    </message>
    <message>
        <source>With --send, --export, --get and --verify: how the reverb and chorus types go to the module: &apos;cc&apos; as control changes 80 and 81 on channel 1, &apos;gs&apos; as the GS macros (data sets 40 01 30 and 40 01 38, which also reset that effect&apos;s other parameters, so all of them are sent after it), &apos;both&apos; the controller first. --verify compares the types only with &apos;gs&apos; or &apos;both&apos;. Without it, the choice made in the window (Device &gt; Type Select); with none made, &apos;both&apos; while the program has kept no settings yet, else &apos;cc&apos;.</source>
        <translation>--send、--export、--get、--verify と併用: リバーブと
コーラスのタイプを音源へ送る方法。&apos;cc&apos; はチャンネル 1
のコントロール チェンジ 80 と 81、&apos;gs&apos; は GS マクロ
(データセット 40 01 30 と 40 01 38。そのエフェクトの
ほかのパラメーターもリセットされるため、それらをすべて
後から送ります)、&apos;both&apos; は両方 (コントローラーが先) で
送ります。--verify がタイプを照合するのは &apos;gs&apos; か
&apos;both&apos; のときだけです。省略すると、ウィンドウでの選択
(デバイス &gt; タイプの選択) に従います。未選択なら、
まだ設定を保存していなければ &apos;both&apos;、保存済みなら
&apos;cc&apos; です。</translation>
    </message>
    <message>
        <source>WAY</source>
        <translation>WAY</translation>
    </message>
    <message>
        <source>With --list-ports: the ports the program can listen to (other programs&apos; and devices&apos; MIDI output ports) instead.</source>
        <translation>--list-ports と併用: 代わりに、プログラムが受信できる
ポート (ほかのプログラムや機器の MIDI 出力ポート) を
表示します。</translation>
    </message>
    <message>
        <source>Send the MIDI identity request to every MIDI output port in turn while listening on every input port, and print a line for each device that answered: output port, input port, device ID, manufacturer, family, model and version in hex, tab-separated. Exit 1 when none did.</source>
        <translation>すべての入力ポートで受信しながら、各 MIDI 出力ポートへ
順に MIDI アイデンティティ リクエストを送り、応答した
機器ごとに 1 行表示します: 出力ポート、入力ポート、
デバイス ID、メーカー、ファミリー、モデル、バージョンを
16 進数のタブ区切りで示します。応答がなければ終了コード
1 で終了します。</translation>
    </message>
    <message>
        <source>Read the setup the GS module holds (reverb, chorus, the parts&apos; receive switches) with data requests and write it to the settings file OUT, only when every request was answered.</source>
        <translation>GS 音源が保持しているセットアップ (リバーブ、コーラス、
各パートの受信スイッチ) をデータ リクエストで読み取り、
すべてのリクエストに応答があったときだけ設定ファイル
OUT に書き込みます。</translation>
    </message>
    <message>
        <source>OUT</source>
        <translation>OUT</translation>
    </message>
    <message>
        <source>--verify FILE, or with --send: read the module&apos;s setup back and compare it with FILE&apos;s; each difference is named, exit 1 on any difference or silence.</source>
        <translation>--verify FILE、または --send と併用: 音源のセットアップ
を読み返して FILE のものと比較し、違いを個別に示します。
違いがあるか応答がなければ終了コード 1 で終了します。</translation>
    </message>
    <message>
        <source>With --find-device, --get and --verify: the input port the module answers on, by its full name, its number in --list-ports --inputs, or a unique part of its name. Without it, the input chosen in the window (Device &gt; Input Port).</source>
        <translation>--find-device、--get、--verify と併用: 音源が応答を
返す入力ポートを、完全な名前、--list-ports --inputs
での番号、またはそのポートだけが持つ名前の一部で指定
します。省略すると、ウィンドウで選んだ入力ポート
(デバイス &gt; 入力ポート) を使います。</translation>
    </message>
    <message>
        <source>INPUT</source>
        <translation>INPUT</translation>
    </message>
    <message>
        <source>With --find-device, --get and --verify: the time in milliseconds a module is given to answer, over the cable time (200 for --find-device, 250 for the others).</source>
        <translation>--find-device、--get、--verify と併用: ケーブルの伝送
時間に加えて、音源の応答を待つ時間 (ミリ秒) です
(--find-device では 200、それ以外では 250)。</translation>
    </message>
    <message>
        <source>MS</source>
        <translation>MS</translation>
    </message>
    <message>
        <source>--import excludes the other commands</source>
        <translation>--import はほかのコマンドと一緒に指定できません</translation>
    </message>
    <message>
        <source>--list-ports, --send, --export, --find-device, --get and --verify exclude each other</source>
        <translation>--list-ports、--send、--export、--find-device、--get、--verify は同時に指定できません</translation>
    </message>
    <message>
        <source>--inputs goes with --list-ports</source>
        <translation>--inputs は --list-ports と一緒に指定します</translation>
    </message>
    <message>
        <source>--port goes with --send, --find-device, --get or --verify</source>
        <translation>--port は --send、--find-device、--get、--verify のいずれかと一緒に指定します</translation>
    </message>
    <message>
        <source>--input goes with --find-device, --get or --verify</source>
        <translation>--input は --find-device、--get、--verify のいずれかと一緒に指定します</translation>
    </message>
    <message>
        <source>--timeout goes with --find-device, --get or --verify</source>
        <translation>--timeout は --find-device、--get、--verify のいずれかと一緒に指定します</translation>
    </message>
    <message>
        <source>--device-id goes with --send, --export, --import, --get or --verify</source>
        <translation>--device-id は --send、--export、--import、--get、--verify のいずれかと一緒に指定します</translation>
    </message>
    <message>
        <source>--types goes with --send, --export, --get or --verify</source>
        <translation>--types は --send、--export、--get、--verify のいずれかと一緒に指定します</translation>
    </message>
    <message>
        <source>--types takes cc, gs or both, not &apos;%1&apos;</source>
        <translation>--types には cc、gs、both のいずれかを指定します (&apos;%1&apos; は指定できません)</translation>
    </message>
    <message>
        <source>--timeout takes milliseconds from 1 to 60000, not &apos;%1&apos;</source>
        <translation>--timeout には 1 ～ 60000 のミリ秒を指定します (&apos;%1&apos; は指定できません)</translation>
    </message>
    <message>
        <source>--verify needs FILE, or goes with --send</source>
        <translation>--verify には FILE を指定するか、--send と一緒に指定します</translation>
    </message>
    <message>
        <source>no MIDI input port: no MIDI system is running, or no program or device sends on it.</source>
        <translation>MIDI 入力ポートがありません: MIDI システムが動作していないか、送信しているプログラムや機器がありません。</translation>
    </message>
    <message>
        <source>there is no MIDI input port %1.</source>
        <translation>MIDI 入力ポート %1 はありません。</translation>
    </message>
    <message>
        <source>no MIDI input port matches &apos;%1&apos;.</source>
        <translation>&apos;%1&apos; に一致する MIDI 入力ポートはありません。</translation>
    </message>
    <message>
        <source>input port &apos;%1&apos; is ambiguous: %2.</source>
        <translation>入力ポート &apos;%1&apos; はあいまいです: %2。</translation>
    </message>
    <message>
        <source>no MIDI input: the MIDI system gives the program none.</source>
        <translation>MIDI 入力がありません: MIDI システムがこのプログラムに入力を提供していません。</translation>
    </message>
    <message>
        <source>no device answered on 1 port in %1 ms</source>
        <translation>1 つのポートに問い合わせましたが、%1 ms 以内に応答した機器はありません</translation>
    </message>
    <message>
        <source>no device answered on %1 ports in %2 ms</source>
        <translation>%1 個のポートに問い合わせましたが、%2 ms 以内に応答した機器はありません</translation>
    </message>
    <message>
        <source>the input port %1 chosen in the window is not there.</source>
        <translation>ウィンドウで選んだ入力ポート %1 が見つかりません。</translation>
    </message>
    <message>
        <source>no input port chosen: name the module&apos;s output with --input, or choose it in the window (Device &gt; Input Port).</source>
        <translation>入力ポートが選ばれていません: 音源の出力を --input で指定するか、ウィンドウ (デバイス &gt; 入力ポート) で選んでください。</translation>
    </message>
    <message>
        <source>port &quot;%1&quot; cannot be opened: %2</source>
        <translation>ポート &quot;%1&quot; を開けません: %2</translation>
    </message>
    <message>
        <source>the device behind %1 and %2 did not answer for %3; %4 is left as it was.</source>
        <translation>%1 と %2 につながる機器から %3 の応答がありませんでした。%4 は元のままです。</translation>
    </message>
    <message>
        <source>Read the setup of the device behind %1 and %2 into %3.</source>
        <translation>%1 と %2 につながる機器のセットアップを %3 に読み込みました。</translation>
    </message>
</context>
<context>
    <name>orv::CDeliveryReport</name>
    <message>
        <source>Sending 1 message to %1...</source>
        <translation>1 件のメッセージを %1 に送信しています...</translation>
    </message>
    <message>
        <source>Sending %1 messages to %2...</source>
        <translation>%1 件のメッセージを %2 に送信しています...</translation>
    </message>
    <message>
        <source>Sent 1 message to %1.</source>
        <translation>1 件のメッセージを %1 に送信しました。</translation>
    </message>
    <message>
        <source>Sent %1 messages to %2.</source>
        <translation>%1 件のメッセージを %2 に送信しました。</translation>
    </message>
    <message>
        <source>Nothing was sent: %1 did not open.</source>
        <translation>何も送信していません: %1 を開けませんでした。</translation>
    </message>
    <message>
        <source>The message did not reach %1</source>
        <translation>メッセージが %1 に届きませんでした</translation>
    </message>
    <message>
        <source>Only %1 of %2 messages left for %3</source>
        <translation>%3 へ送信できたのは %2 件中 %1 件のメッセージだけです</translation>
    </message>
</context>
<context>
    <name>orv::CDeviceIdMenu</name>
    <message>
        <source>&amp;Device ID</source>
        <translation>デバイス ID(&amp;D)</translation>
    </message>
    <message>
        <source>%1 (factory setting)</source>
        <translation>%1 (工場出荷時の設定)</translation>
    </message>
    <message>
        <source>&amp;All (broadcast)</source>
        <translation>すべて (ブロードキャスト)(&amp;A)</translation>
    </message>
</context>
<context>
    <name>orv::CDeviceStatus</name>
    <message>
        <source>A message did not reach %1</source>
        <translation>メッセージが %1 に届きませんでした</translation>
    </message>
    <message>
        <source>%1 messages did not reach %2</source>
        <translation>%1 件のメッセージが %2 に届きませんでした</translation>
    </message>
    <message>
        <source>Out: %1  In: %2  ID %3</source>
        <translation>出力: %1  入力: %2  ID %3</translation>
    </message>
    <message>
        <source>none</source>
        <translation>なし</translation>
    </message>
</context>
<context>
    <name>orv::CDocument</name>
    <message>
        <source>Untitled</source>
        <translation>無題</translation>
    </message>
    <message>
        <source>Unexpected file format.</source>
        <translation>予期しないファイル形式です。</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>名前を付けて保存</translation>
    </message>
    <message>
        <source>Save changes to %1?</source>
        <translation>%1 への変更を保存しますか?</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開く</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>すべてのファイル (*)</translation>
    </message>
</context>
<context>
    <name>orv::CFindDeviceDialog</name>
    <message>
        <source>Find Device</source>
        <translation>デバイスの検索</translation>
    </message>
    <message>
        <source>Output port</source>
        <translation>出力ポート</translation>
    </message>
    <message>
        <source>Input port</source>
        <translation>入力ポート</translation>
    </message>
    <message>
        <source>Device ID</source>
        <translation>デバイス ID</translation>
    </message>
    <message>
        <source>Manufacturer</source>
        <translation>メーカー</translation>
    </message>
    <message>
        <source>Family</source>
        <translation>ファミリー</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>モデル</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>バージョン</translation>
    </message>
    <message>
        <source>Devices that answered</source>
        <translation>応答した機器</translation>
    </message>
    <message>
        <source>Use device ID</source>
        <translation>このデバイス ID を使う</translation>
    </message>
    <message>
        <source>Use these ports</source>
        <translation>このポートを使う</translation>
    </message>
    <message>
        <source>Search Again</source>
        <translation>再検索</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Listening...</source>
        <translation>受信を待っています...</translation>
    </message>
    <message>
        <source>Asking %1...</source>
        <translation>%1 に問い合わせています...</translation>
    </message>
    <message>
        <source>The search was cancelled.</source>
        <translation>検索をキャンセルしました。</translation>
    </message>
    <message>
        <source>No device answered on 1 port in %1 ms.</source>
        <translation>1 つのポートに問い合わせましたが、%1 ms 以内に応答した機器はありません。</translation>
    </message>
    <message>
        <source>No device answered on %1 ports in %2 ms.</source>
        <translation>%1 個のポートに問い合わせましたが、%2 ms 以内に応答した機器はありません。</translation>
    </message>
    <message>
        <source>1 device answered.</source>
        <translation>1 台の機器が応答しました。</translation>
    </message>
    <message>
        <source>%1 devices answered.</source>
        <translation>%1 台の機器が応答しました。</translation>
    </message>
    <message>
        <source>Use device ID %1</source>
        <translation>デバイス ID %1 を使う</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
</context>
<context>
    <name>orv::CInputPortMenu</name>
    <message>
        <source>&amp;Input Port</source>
        <translation>入力ポート(&amp;I)</translation>
    </message>
    <message>
        <source>None</source>
        <translation>なし</translation>
    </message>
</context>
<context>
    <name>orv::CMainFrame</name>
    <message>
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Open...	Ctrl+O</source>
        <translation>開く(&amp;O)...	Ctrl+O</translation>
    </message>
    <message>
        <source>&amp;Save	Ctrl+S</source>
        <translation>上書き保存(&amp;S)	Ctrl+S</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>名前を付けて保存(&amp;A)...</translation>
    </message>
    <message>
        <source>&amp;Export Setup...</source>
        <translation>セットアップのエクスポート(&amp;E)...</translation>
    </message>
    <message>
        <source>Recent File</source>
        <translation>最近使ったファイル</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>終了(&amp;X)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;About Orvane Programmer...</source>
        <translation>Orvane Programmer について(&amp;A)...</translation>
    </message>
    <message>
        <source>&amp;Import Setup...</source>
        <translation>セットアップのインポート(&amp;I)...</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>表示(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation>ステータス バー(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Device</source>
        <translation>デバイス(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Find Device...</source>
        <translation>デバイスの検索(&amp;F)...</translation>
    </message>
    <message>
        <source>&amp;Get Setup from Device</source>
        <translation>デバイスからセットアップを取得(&amp;G)</translation>
    </message>
    <message>
        <source>&amp;Verify Setup</source>
        <translation>セットアップの照合(&amp;V)</translation>
    </message>
    <message>
        <source>F&amp;ollow Input</source>
        <translation>入力に追従(&amp;O)</translation>
    </message>
</context>
<context>
    <name>orv::COrvaneProgApp</name>
    <message>
        <source>Export Setup</source>
        <translation>セットアップのエクスポート</translation>
    </message>
    <message>
        <source>Standard MIDI File (*.mid)</source>
        <translation>スタンダード MIDI ファイル (*.mid)</translation>
    </message>
    <message>
        <source>Raw MIDI (*.syx)</source>
        <translation>MIDI 生データ (*.syx)</translation>
    </message>
    <message>
        <source>Import Setup</source>
        <translation>セットアップのインポート</translation>
    </message>
    <message>
        <source>Standard MIDI File (*.mid *.midi)</source>
        <translation>スタンダード MIDI ファイル (*.mid *.midi)</translation>
    </message>
    <message>
        <source>Imported %1: %2.</source>
        <translation>%1 をインポートしました: %2。</translation>
    </message>
    <message>
        <source>To read the device, choose the port it takes messages on in the port list and the port it answers on under Device &gt; Input Port.</source>
        <translation>機器を読み取るには、機器がメッセージを受け取るポートをポート一覧で、機器が応答を返すポートを [デバイス] &gt; [入力ポート] で選んでください。</translation>
    </message>
    <message>
        <source>Reading the device behind %1...</source>
        <translation>%1 につながる機器を読み取っています...</translation>
    </message>
    <message>
        <source>Reading the device was cancelled.</source>
        <translation>機器の読み取りをキャンセルしました。</translation>
    </message>
    <message>
        <source>The device behind %1 did not answer.</source>
        <translation>%1 につながる機器が応答しませんでした。</translation>
    </message>
    <message>
        <source>Read the setup of the device behind %1.</source>
        <translation>%1 につながる機器のセットアップを読み取りました。</translation>
    </message>
    <message>
        <source>Read part of the setup of the device behind %1.</source>
        <translation>%1 につながる機器のセットアップを一部だけ読み取りました。</translation>
    </message>
</context>
<context>
    <name>orv::COrvaneProgDoc</name>
    <message>
        <source>Error: %1</source>
        <translation>エラー: %1</translation>
    </message>
    <message>
        <source>Orvane settings (*.orv)</source>
        <translation>Orvane 設定ファイル (*.orv)</translation>
    </message>
</context>
<context>
    <name>orv::COrvaneProgView</name>
    <message>
        <source>Room 1</source>
        <translation>Room 1</translation>
    </message>
    <message>
        <source>Room 2</source>
        <translation>Room 2</translation>
    </message>
    <message>
        <source>Room 3</source>
        <translation>Room 3</translation>
    </message>
    <message>
        <source>Hall 1</source>
        <translation>Hall 1</translation>
    </message>
    <message>
        <source>Hall 2</source>
        <translation>Hall 2</translation>
    </message>
    <message>
        <source>Plate</source>
        <translation>Plate</translation>
    </message>
    <message>
        <source>Delay</source>
        <translation>Delay</translation>
    </message>
    <message>
        <source>Pan Delay</source>
        <translation>Pan Delay</translation>
    </message>
    <message>
        <source>Chorus 1</source>
        <translation>Chorus 1</translation>
    </message>
    <message>
        <source>Chorus 2</source>
        <translation>Chorus 2</translation>
    </message>
    <message>
        <source>Chorus 3</source>
        <translation>Chorus 3</translation>
    </message>
    <message>
        <source>Chorus 4</source>
        <translation>Chorus 4</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Feedback</translation>
    </message>
    <message>
        <source>Flanger</source>
        <translation>Flanger</translation>
    </message>
    <message>
        <source>Short Delay</source>
        <translation>Short Delay</translation>
    </message>
    <message>
        <source>Feedback Delay</source>
        <translation>Feedback Delay</translation>
    </message>
    <message>
        <source>%1 value</source>
        <translation>%1 の値</translation>
    </message>
    <message>
        <source>MIDI Port Orvane is connected to:</source>
        <translation>Orvane の接続先 MIDI ポート:</translation>
    </message>
    <message>
        <source>MIDI port</source>
        <translation>MIDI ポート</translation>
    </message>
    <message>
        <source>Reverb Type</source>
        <translation>リバーブ種類</translation>
    </message>
    <message>
        <source>Reverb type</source>
        <translation>リバーブ タイプ</translation>
    </message>
    <message>
        <source>Reverb level</source>
        <translation>リバーブ レベル</translation>
    </message>
    <message>
        <source>Lvl</source>
        <translation>レベル</translation>
    </message>
    <message>
        <source>Reverb time</source>
        <translation>リバーブ タイム</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>タイム</translation>
    </message>
    <message>
        <source>Reverb feedback</source>
        <translation>リバーブ フィードバック</translation>
    </message>
    <message>
        <source>Feed back</source>
        <translation>帰還量</translation>
    </message>
    <message>
        <source>Chorus Type</source>
        <translation>コーラス種類</translation>
    </message>
    <message>
        <source>Chorus type</source>
        <translation>コーラス タイプ</translation>
    </message>
    <message>
        <source>Chorus level</source>
        <translation>コーラス レベル</translation>
    </message>
    <message>
        <source>Chorus depth</source>
        <translation>コーラス デプス</translation>
    </message>
    <message>
        <source>Dpth</source>
        <translation>深さ</translation>
    </message>
    <message>
        <source>Chorus rate</source>
        <translation>コーラス レート</translation>
    </message>
    <message>
        <source>Rate</source>
        <translation>速さ</translation>
    </message>
    <message>
        <source>Chorus delay</source>
        <translation>コーラス ディレイ</translation>
    </message>
    <message>
        <source>Dly</source>
        <translation>遅延</translation>
    </message>
    <message>
        <source>Chorus feedback</source>
        <translation>コーラス フィードバック</translation>
    </message>
    <message>
        <source>Note#</source>
        <translation>ノート</translation>
    </message>
    <message>
        <source>Chan</source>
        <translation>Ch</translation>
    </message>
    <message>
        <source>Patch</source>
        <translation>音色</translation>
    </message>
    <message>
        <source>Test note number</source>
        <translation>テスト ノートの番号</translation>
    </message>
    <message>
        <source>Test channel</source>
        <translation>テスト ノートのチャンネル</translation>
    </message>
    <message>
        <source>Test patch</source>
        <translation>テスト ノートの音色</translation>
    </message>
    <message>
        <source>All Channels Effects Max</source>
        <translation>全chのエフェクトを最大</translation>
    </message>
    <message>
        <source>All Channels Effects Off</source>
        <translation>全chのエフェクトをオフ</translation>
    </message>
    <message>
        <source>DRUM PROGRAMMER</source>
        <translation>ドラム プログラマー</translation>
    </message>
    <message>
        <source>Drum slot %1</source>
        <translation>ドラム スロット %1</translation>
    </message>
    <message>
        <source>Select a drum slot</source>
        <translation>スロットを選択</translation>
    </message>
    <message>
        <source>Drum note</source>
        <translation>ドラム ノート</translation>
    </message>
    <message>
        <source>Set Drum Note (27-87)</source>
        <translation>ドラム ノート (27-87)</translation>
    </message>
    <message>
        <source>Test This Drum</source>
        <translation>このドラムを試聴</translation>
    </message>
    <message>
        <source>THIS DRUM&apos;S EFFECTS</source>
        <translation>このドラムのエフェクト</translation>
    </message>
    <message>
        <source>Drum pan value</source>
        <translation>ドラム パンの値</translation>
    </message>
    <message>
        <source>Drum pan</source>
        <translation>ドラム パン</translation>
    </message>
    <message>
        <source>Pan</source>
        <translation>パン</translation>
    </message>
    <message>
        <source>Drum pitch</source>
        <translation>ドラム ピッチ</translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation>ピッチ</translation>
    </message>
    <message>
        <source>Drum level</source>
        <translation>ドラム レベル</translation>
    </message>
    <message>
        <source>Drum reverb</source>
        <translation>ドラム リバーブ</translation>
    </message>
    <message>
        <source>Rev</source>
        <translation>リバーブ</translation>
    </message>
    <message>
        <source>Drum chorus</source>
        <translation>ドラム コーラス</translation>
    </message>
    <message>
        <source>Chor</source>
        <translation>コーラス</translation>
    </message>
    <message>
        <source>CHAN ON/OFF</source>
        <translation>CH 入/切</translation>
    </message>
    <message>
        <source>drums</source>
        <translation>ドラム</translation>
    </message>
    <message>
        <source>Channel %1 on</source>
        <translation>チャンネル %1 オン</translation>
    </message>
    <message>
        <source> (not available)</source>
        <translation> (利用不可)</translation>
    </message>
    <message>
        <source>Number must be between 1-16</source>
        <translation>1 から 16 までの数値を入力してください</translation>
    </message>
    <message>
        <source>Number must be between 0-127</source>
        <translation>0 から 127 までの数値を入力してください</translation>
    </message>
    <message>
        <source>Please select a drum (1-20) above before entering data</source>
        <translation>値を入力する前に、上でドラム (1-20) を選択してください</translation>
    </message>
    <message>
        <source>Please select a drum (1-20) and note # above</source>
        <translation>上でドラム (1-20) とノート番号を選択してください</translation>
    </message>
    <message>
        <source>Note number above must be between 27-87</source>
        <translation>上のノート番号は 27 から 87 の範囲で指定してください</translation>
    </message>
    <message>
        <source>Test Note</source>
        <translation>テスト ノート</translation>
    </message>
    <message>
        <source>C</source>
        <comment>note name</comment>
        <translation>C</translation>
    </message>
    <message>
        <source>C#</source>
        <comment>note name</comment>
        <translation>C#</translation>
    </message>
    <message>
        <source>D</source>
        <comment>note name</comment>
        <translation>D</translation>
    </message>
    <message>
        <source>D#</source>
        <comment>note name</comment>
        <translation>D#</translation>
    </message>
    <message>
        <source>E</source>
        <comment>note name</comment>
        <translation>E</translation>
    </message>
    <message>
        <source>F</source>
        <comment>note name</comment>
        <translation>F</translation>
    </message>
    <message>
        <source>F#</source>
        <comment>note name</comment>
        <translation>F#</translation>
    </message>
    <message>
        <source>G</source>
        <comment>note name</comment>
        <translation>G</translation>
    </message>
    <message>
        <source>G#</source>
        <comment>note name</comment>
        <translation>G#</translation>
    </message>
    <message>
        <source>A</source>
        <comment>note name</comment>
        <translation>A</translation>
    </message>
    <message>
        <source>A#</source>
        <comment>note name</comment>
        <translation>A#</translation>
    </message>
    <message>
        <source>B</source>
        <comment>note name</comment>
        <translation>B</translation>
    </message>
    <message>
        <source>0</source>
        <comment>the octave number of MIDI note 0, as the language counts octaves</comment>
        <translation>0</translation>
    </message>
</context>
<context>
    <name>orv::CSetupImport</name>
    <message>
        <source>it is empty</source>
        <translation>ファイルが空です</translation>
    </message>
    <message>
        <source>it is neither a Standard MIDI File nor MIDI bytes that begin with a status byte</source>
        <translation>ファイルはスタンダード MIDI ファイルでも、ステータスバイトで始まる MIDI バイト列でもありません</translation>
    </message>
    <message>
        <source>%1 cannot be imported: it is larger than 16 MiB, more than any setup.</source>
        <translation>%1 をインポートできません: ファイルが 16 MiB を超えています。どのセットアップよりも大きなサイズです。</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>%1 を読み込めません: %2</translation>
    </message>
    <message>
        <source>%1 cannot be imported: %2.</source>
        <translation>%1 をインポートできません: %2。</translation>
    </message>
    <message>
        <source>%1 GS or GM reset</source>
        <translation>GS または GM リセット %1 件</translation>
    </message>
    <message>
        <source>%1 GS or GM resets</source>
        <translation>GS または GM リセット %1 件</translation>
    </message>
    <message>
        <source>%1 note message</source>
        <translation>ノートメッセージ %1 件</translation>
    </message>
    <message>
        <source>%1 note messages</source>
        <translation>ノートメッセージ %1 件</translation>
    </message>
    <message>
        <source>%1 other controller</source>
        <translation>その他のコントローラー %1 件</translation>
    </message>
    <message>
        <source>%1 other controllers</source>
        <translation>その他のコントローラー %1 件</translation>
    </message>
    <message>
        <source>%1 other channel message</source>
        <translation>その他のチャンネルメッセージ %1 件</translation>
    </message>
    <message>
        <source>%1 other channel messages</source>
        <translation>その他のチャンネルメッセージ %1 件</translation>
    </message>
    <message>
        <source>%1 system-exclusive message for another device</source>
        <translation>他の機器宛てのシステムエクスクルーシブメッセージ %1 件</translation>
    </message>
    <message>
        <source>%1 system-exclusive messages for other devices</source>
        <translation>他の機器宛てのシステムエクスクルーシブメッセージ %1 件</translation>
    </message>
    <message>
        <source>%1 data set with a wrong checksum</source>
        <translation>チェックサムが正しくないデータセット %1 件</translation>
    </message>
    <message>
        <source>%1 data sets with a wrong checksum</source>
        <translation>チェックサムが正しくないデータセット %1 件</translation>
    </message>
    <message>
        <source>%1 value out of range</source>
        <translation>範囲外の値 %1 件</translation>
    </message>
    <message>
        <source>%1 values out of range</source>
        <translation>範囲外の値 %1 件</translation>
    </message>
    <message>
        <source>%1 GS message for a parameter the panel has not</source>
        <translation>パネルにないパラメーター宛ての GS メッセージ %1 件</translation>
    </message>
    <message>
        <source>%1 GS messages for parameters the panel has not</source>
        <translation>パネルにないパラメーター宛ての GS メッセージ %1 件</translation>
    </message>
    <message>
        <source>%1 message for a drum note beyond the 20 slots</source>
        <translation>20 スロットを超えるドラムノート宛てのメッセージ %1 件</translation>
    </message>
    <message>
        <source>%1 messages for drum notes beyond the 20 slots</source>
        <translation>20 スロットを超えるドラムノート宛てのメッセージ %1 件</translation>
    </message>
    <message>
        <source>%1 system message</source>
        <translation>システムメッセージ %1 件</translation>
    </message>
    <message>
        <source>%1 system messages</source>
        <translation>システムメッセージ %1 件</translation>
    </message>
    <message>
        <source>%1 incomplete message</source>
        <translation>不完全なメッセージ %1 件</translation>
    </message>
    <message>
        <source>%1 incomplete messages</source>
        <translation>不完全なメッセージ %1 件</translation>
    </message>
    <message>
        <source>read %1 message, took %2, left aside %3</source>
        <translation>%1 件のメッセージを読み込み、%2 件を取り込み、%3 件を取り込みませんでした</translation>
    </message>
    <message>
        <source>read %1 messages, took %2, left aside %3</source>
        <translation>%1 件のメッセージを読み込み、%2 件を取り込み、%3 件を取り込みませんでした</translation>
    </message>
    <message>
        <source>its name says Standard MIDI File, but it does not begin as one (&quot;MThd&quot;)</source>
        <translation>名前はスタンダード MIDI ファイルを示していますが、その形式で始まっていません (&quot;MThd&quot;)</translation>
    </message>
    <message>
        <source>it is not well-formed MIDI: %1</source>
        <translation>正しい形式の MIDI ではありません: %1</translation>
    </message>
</context>
<context>
    <name>orv::CSetupReadBack</name>
    <message>
        <source>reverb type</source>
        <translation>リバーブ タイプ</translation>
    </message>
    <message>
        <source>reverb level</source>
        <translation>リバーブ レベル</translation>
    </message>
    <message>
        <source>reverb time</source>
        <translation>リバーブ タイム</translation>
    </message>
    <message>
        <source>reverb feedback</source>
        <translation>リバーブ フィードバック</translation>
    </message>
    <message>
        <source>chorus type</source>
        <translation>コーラス タイプ</translation>
    </message>
    <message>
        <source>chorus level</source>
        <translation>コーラス レベル</translation>
    </message>
    <message>
        <source>chorus feedback</source>
        <translation>コーラス フィードバック</translation>
    </message>
    <message>
        <source>chorus delay</source>
        <translation>コーラス ディレイ</translation>
    </message>
    <message>
        <source>chorus rate</source>
        <translation>コーラス レート</translation>
    </message>
    <message>
        <source>chorus depth</source>
        <translation>コーラス デプス</translation>
    </message>
    <message>
        <source>part %1 receive channel</source>
        <translation>パート %1 の受信チャンネル</translation>
    </message>
    <message>
        <source>The device holds the setup: %1 of %2 parameters read back are equal.</source>
        <translation>機器はこのセットアップを保持しています: 読み返した %2 個のパラメーターのうち %1 個が一致しました。</translation>
    </message>
    <message>
        <source>The device differs in %1 of %2 parameters.</source>
        <translation>機器とは %2 個のパラメーターのうち %1 個が異なります。</translation>
    </message>
    <message>
        <source>The device differs in %1 of %2 parameters; %3 were not answered.</source>
        <translation>機器とは %2 個のパラメーターのうち %1 個が異なります。%3 個は応答がありませんでした。</translation>
    </message>
    <message>
        <source>%1: sent %2, the device reports %3</source>
        <translation>%1: 送信値 %2、機器の値 %3</translation>
    </message>
    <message>
        <source>%1: sent %2, the device did not answer</source>
        <translation>%1: 送信値 %2、機器の応答なし</translation>
    </message>
    <message>
        <source>Read %1 reverb and chorus values and the receive switch of %2 parts.</source>
        <translation>リバーブとコーラスの値 %1 個と、%2 パートの受信スイッチを読み取りました。</translation>
    </message>
    <message>
        <source>Not carried back by the wire: the test note and program and the drum instruments (sent as NRPNs); they are as at a first start.</source>
        <translation>ケーブルでは読み返せないもの: テスト ノートとその音色、ドラムの楽器 (NRPN で送信)。これらは初回起動時の状態です。</translation>
    </message>
    <message>
        <source>Not answered: %1.</source>
        <translation>応答なし: %1。</translation>
    </message>
</context>
<context>
    <name>orv::CShellRegistration</name>
    <message>
        <source>Program a GS-compatible MIDI tone generator</source>
        <translation>GS 互換の MIDI 音源をプログラム</translation>
    </message>
    <message>
        <source>%1 (build tree)</source>
        <extracomment>The name of a desktop entry of a program started from a build tree.</extracomment>
        <translation>%1 (ビルド ツリー)</translation>
    </message>
</context>
<context>
    <name>orv::CSingleDocTemplate</name>
    <message>
        <source>Untitled</source>
        <translation>無題</translation>
    </message>
</context>
<context>
    <name>orv::CStatusBar</name>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>MIDI in</source>
        <translation>MIDI 入力</translation>
    </message>
    <message>
        <source>MIDI out</source>
        <translation>MIDI 出力</translation>
    </message>
</context>
<context>
    <name>orv::CTypeSelectMenu</name>
    <message>
        <source>&amp;Type Select</source>
        <translation>タイプの選択(&amp;T)</translation>
    </message>
    <message>
        <source>Controllers 80 and 81</source>
        <translation>コントローラー 80 と 81</translation>
    </message>
    <message>
        <source>GS macros</source>
        <translation>GS マクロ</translation>
    </message>
    <message>
        <source>Both</source>
        <translation>両方</translation>
    </message>
</context>
<context>
    <name>orv::CUpDown</name>
    <message>
        <source>%1 up-down</source>
        <translation>%1 スピン ボタン</translation>
    </message>
    <message>
        <source>%1 up</source>
        <translation>%1 を増やす</translation>
    </message>
    <message>
        <source>%1 down</source>
        <translation>%1 を減らす</translation>
    </message>
</context>
<context>
    <name>orv::CWinApp</name>
    <message>
        <source>The last session ended with unsaved changes, which were kept. Restore them?</source>
        <translation>前回のセッションは未保存の変更を残したまま終了しました。変更は保管されています。復元しますか?</translation>
    </message>
    <message>
        <source>System registry entries have been removed and the INI file (if any) was deleted.</source>
        <translation>システム レジストリのエントリを削除し、INI ファイル (存在する場合) も削除しました。</translation>
    </message>
    <message>
        <source>the folder is not this user&apos;s own</source>
        <translation>このフォルダーはこのユーザーのものではありません</translation>
    </message>
    <message>
        <source>the unsaved changes could not be kept: the document could not be written.</source>
        <translation>未保存の変更を保管できませんでした: ドキュメントを書き込めませんでした。</translation>
    </message>
    <message>
        <source>the folder cannot be made</source>
        <translation>フォルダーを作成できません</translation>
    </message>
    <message>
        <source>the unsaved changes were kept in %1.</source>
        <translation>未保存の変更を %1 に保管しました。</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>A folder and the system&apos;s reason why the recovery copy could not go there.</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>the unsaved changes could not be kept: %1.</source>
        <extracomment>%1 is one or more &quot;folder: reason&quot; items, separated by &quot;; &quot;.</extracomment>
        <translation>未保存の変更を保管できませんでした: %1。</translation>
    </message>
    <message>
        <source>%1: the recovery copy holds %2 bytes, not %3; it was removed.</source>
        <translation>%1: 復元用のコピーは %3 バイトではなく %2 バイトでした。削除しました。</translation>
    </message>
    <message>
        <source>it is a symbolic link</source>
        <translation>シンボリック リンクです</translation>
    </message>
    <message>
        <source>others may write in the folder</source>
        <translation>ほかのユーザーがフォルダーに書き込めます</translation>
    </message>
    <message>
        <source>%1: %2; no recovery copy is taken from it.</source>
        <translation>%1: %2。ここから復元用コピーは取り込みません。</translation>
    </message>
    <message>
        <source>%1 is not a regular file: the settings are neither read nor written.</source>
        <translation>%1 は通常のファイルではありません: 設定の読み込みも書き込みも行いません。</translation>
    </message>
    <message>
        <source>the settings moved from %1 to %2.</source>
        <translation>設定を %1 から %2 へ移動しました。</translation>
    </message>
    <message>
        <source>another program holds it</source>
        <translation>ほかのプログラムが使用中です</translation>
    </message>
    <message>
        <source>its folder cannot be made</source>
        <translation>フォルダーを作成できません</translation>
    </message>
    <message>
        <source>%1: %2; the settings are not merged now.</source>
        <translation>%1: %2。今回は設定を統合しません。</translation>
    </message>
</context>
<context>
    <name>orv::MidiFileReader</name>
    <message>
        <source>the event kind %1 is unknown</source>
        <translation>イベントの種類 %1 は不明です</translation>
    </message>
    <message>
        <source>a data byte has no status before it</source>
        <translation>データバイトの前にステータスがありません</translation>
    </message>
    <message>
        <source>a channel message holds the status byte %1</source>
        <translation>チャンネルメッセージにステータスバイト %1 が含まれています</translation>
    </message>
    <message>
        <source>a time or length has more than four bytes</source>
        <translation>時間または長さが 4 バイトを超えています</translation>
    </message>
    <message>
        <source>an event runs past the end of the track&apos;s chunk</source>
        <translation>イベントがトラックのチャンクの終わりを越えています</translation>
    </message>
    <message>
        <source>track %1 is damaged at byte %2: %3</source>
        <translation>トラック %1 はバイト %2 で壊れています: %3</translation>
    </message>
    <message>
        <source>its header chunk is cut short</source>
        <translation>ヘッダーチャンクが途中で切れています</translation>
    </message>
    <message>
        <source>its header chunk is %1 bytes long, where a Standard MIDI File&apos;s has 6</source>
        <translation>ヘッダーチャンクの長さが %1 バイトです (スタンダード MIDI ファイルでは 6 バイト)</translation>
    </message>
    <message>
        <source>its header chunk is cut short: it claims %1 bytes, %2 follow</source>
        <translation>ヘッダーチャンクが途中で切れています: %1 バイトとされていますが、続くのは %2 バイトです</translation>
    </message>
    <message>
        <source>it is of format %1, where formats 0, 1 and 2 are known</source>
        <translation>ファイルはフォーマット %1 です (既知のフォーマットは 0、1、2)</translation>
    </message>
    <message>
        <source>it ends after %1 of its %2 tracks</source>
        <translation>ファイルは %2 トラック中 %1 トラックで終わっています</translation>
    </message>
    <message>
        <source>it ends inside the chunk header of track %1 of %2</source>
        <translation>ファイルはトラック %1/%2 のチャンクヘッダーの途中で終わっています</translation>
    </message>
    <message>
        <source>track %1 is cut short: its chunk claims %2 bytes, %3 follow</source>
        <translation>トラック %1 が途中で切れています: チャンクは %2 バイトとされていますが、続くのは %3 バイトです</translation>
    </message>
    <message>
        <source>a chunk before track %1 is cut short: its chunk claims %2 bytes, %3 follow</source>
        <translation>トラック %1 の前のチャンクが途中で切れています: %2 バイトとされていますが、続くのは %3 バイトです</translation>
    </message>
    <message>
        <source>byte %1 (%2) cuts short the message that begins at byte %3</source>
        <translation>バイト %1 (%2) で、バイト %3 から始まるメッセージが途切れています</translation>
    </message>
    <message>
        <source>byte %1 (F7) ends a system-exclusive message that never began</source>
        <translation>バイト %1 (F7) が、始まっていないシステムエクスクルーシブメッセージを終えています</translation>
    </message>
    <message>
        <source>byte %1 (%2) is a data byte with no status byte before it</source>
        <translation>バイト %1 (%2) は、前にステータスバイトのないデータバイトです</translation>
    </message>
    <message>
        <source>it ends inside the message that begins at byte %1</source>
        <translation>バイト %1 から始まるメッセージの途中で終わっています</translation>
    </message>
</context>
<context>
    <name>orv::RegularFile</name>
    <message>
        <source>Access to %1 was denied.</source>
        <translation>%1 へのアクセスが拒否されました。</translation>
    </message>
    <message>
        <source>%1 was not found.</source>
        <translation>%1 が見つかりませんでした。</translation>
    </message>
    <message>
        <source>Failed to save document.</source>
        <translation>ドキュメントを保存できませんでした。</translation>
    </message>
    <message>
        <source>%1 is not a regular file.</source>
        <translation>%1 は通常のファイルではありません。</translation>
    </message>
    <message>
        <source>Failed to open document.</source>
        <translation>ドキュメントを開けませんでした。</translation>
    </message>
    <message>
        <source>Invalid filename.</source>
        <translation>ファイル名が無効です。</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>The second line of a failure: the path, then the system&apos;s reason.</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>a link of another user in a shared folder is not followed</source>
        <translation>共有フォルダー内のほかのユーザーのリンクはたどりません</translation>
    </message>
</context>
<context>
    <name>orv::SetupMessages</name>
    <message>
        <source>%1: the name must end in .mid (Standard MIDI File) or .syx (raw MIDI).</source>
        <translation>%1: 名前の末尾は .mid (スタンダード MIDI ファイル) または .syx (MIDI 生データ) でなければなりません。</translation>
    </message>
    <message>
        <source>%1 cannot be written: %2</source>
        <translation>%1 に書き込めません: %2</translation>
    </message>
</context>
</TS>
