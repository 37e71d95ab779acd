-- The HIS's insurance tables. Where routines.sql lets a procedure store its arguments in one of them, the
-- columns are in the order of the arguments; p3, p5 and the like hold arguments that nothing here reads.

-- Configuration and mappings ----------------------------------------------------------------------------------

CREATE TABLE 保险类别 (
  序号 NUMBER, 名称 VARCHAR2, 医院编码 VARCHAR2, 服务商代码 VARCHAR2, 服务商授权码 VARCHAR2);
CREATE TABLE 保险参数 (险类 NUMBER, 参数名 VARCHAR2, 参数值 VARCHAR2);
CREATE TABLE 保险支付大类 (
  ID INTEGER PRIMARY KEY, 险类 NUMBER, 名称 VARCHAR2, 是否医保 NUMBER, 算法 NUMBER, 统筹比额 NUMBER,
  服务对象 NUMBER);
CREATE TABLE 保险支付项目 (
  险类 NUMBER, 收费细目ID NUMBER, 大类ID NUMBER, 项目编码 VARCHAR2, 项目名称 VARCHAR2, 是否医保 NUMBER,
  医保规格 VARCHAR2, 医保产地 VARCHAR2, 医保剂型编码 VARCHAR2, 医保剂型 VARCHAR2, 批准文号 VARCHAR2);
CREATE TABLE V_YN_限制项目 (收费细目ID NUMBER);
CREATE TABLE YN_平台字典目录 (字典类型 VARCHAR2, 字典键值 VARCHAR2, 字典标签 VARCHAR2);
CREATE TABLE YN_平台药品目录 (注册名称 VARCHAR2, 国家药品目录备注 VARCHAR2);

-- What the stored functions answer.
CREATE TABLE 医保医师对照 (姓名 VARCHAR2, 人员信息 VARCHAR2);
CREATE TABLE 医保科室对照 (部门ID NUMBER, 科室信息 VARCHAR2);
CREATE TABLE 医保项目属性 (
  收费细目ID INTEGER PRIMARY KEY, 自费编码标志 VARCHAR2 DEFAULT '1', 门诊审批标志 VARCHAR2,
  中药标志 VARCHAR2, 草药成本价 NUMBER, 集采信息 VARCHAR2 DEFAULT '0|0', 是否材料 VARCHAR2,
  材料收费项目类别 VARCHAR2);

-- Sign-ins and calls ------------------------------------------------------------------------------------------

CREATE TABLE YN_平台签到记录 (
  险类 NUMBER, 人员ID NUMBER, 签到流水号 VARCHAR2, 签到时间 DATE, UNIQUE (险类, 人员ID) ON CONFLICT REPLACE);
CREATE TABLE YN_医保调用日志 (
  序号 NUMBER UNIQUE ON CONFLICT REPLACE, 险类 NUMBER, 病人ID NUMBER, psn_no VARCHAR2, 交易 VARCHAR2,
  ipt_otp_no VARCHAR2, mdtrt_id VARCHAR2, 入参 VARCHAR2, 出参 VARCHAR2, 操作员 VARCHAR2, 调用时间 DATE,
  p12 NUMBER, p13 NUMBER, msgid VARCHAR2);

-- Insured persons ---------------------------------------------------------------------------------------------

CREATE TABLE 自助机智慧医保数据 (
  个人编号 VARCHAR2, 病人ID NUMBER UNIQUE ON CONFLICT REPLACE, 险种类别 VARCHAR2, 凭证类型 VARCHAR2,
  凭证号码 VARCHAR2, 参保地区划 VARCHAR2, 卡片类型 VARCHAR2, 人员证件类型 VARCHAR2, 人员姓名 VARCHAR2,
  证件号码 VARCHAR2, 社保卡令牌 VARCHAR2);
CREATE TABLE 保险帐户 (
  病人ID NUMBER, 险类 NUMBER, 中心 NUMBER, 卡号 VARCHAR2, 医保号 VARCHAR2, 密码 VARCHAR2, p7 VARCHAR2,
  病种 VARCHAR2, 人员身份 VARCHAR2, 单位编码 VARCHAR2, 帐户余额 NUMBER, p12 NUMBER, p13 NUMBER, p14 NUMBER,
  p15 NUMBER, p16 VARCHAR2, 就诊时间 DATE, UNIQUE (病人ID, 险类) ON CONFLICT REPLACE);
CREATE TABLE 帐户年度信息 (
  病人ID NUMBER, 险类 NUMBER, 年度 NUMBER, 帐户累计 NUMBER, p5 NUMBER, p6 NUMBER, p7 NUMBER, p8 NUMBER,
  p9 NUMBER, p10 NUMBER, p11 NUMBER, UNIQUE (病人ID, 险类, 年度) ON CONFLICT REPLACE);
CREATE TABLE YN_平台参保信息_实时 (
  psn_no VARCHAR2, 余额 NUMBER, 险种代码 VARCHAR2, 险种类型 VARCHAR2, 人员代码 VARCHAR2, 人员类别 VARCHAR2,
  参保状态 VARCHAR2, 参保日期 DATE, 暂停日期 DATE, 公务员代码 VARCHAR2, 公务员标志 VARCHAR2,
  参保地区划 VARCHAR2, 单位名称 VARCHAR2);
CREATE TABLE YN_平台参保身份_实时 (
  psn_no VARCHAR2, 身份代码 VARCHAR2, 人员身份类别 VARCHAR2, 等级代码 VARCHAR2, 人员类别等级 VARCHAR2,
  备注 VARCHAR2, 开始时间 DATE, 结束时间 DATE);

-- Visits ------------------------------------------------------------------------------------------------------

-- 结帐ID is null until the visit has ended.
CREATE TABLE 就诊登记记录 (
  险类 NUMBER, 病人ID NUMBER, 主页ID NUMBER, 结算时间 DATE, p5 NUMBER, 医疗类别 VARCHAR2, p7 NUMBER, p8 NUMBER,
  诊断 VARCHAR2, 诊断2 VARCHAR2, 凭证 VARCHAR2, ipt_otp_no VARCHAR2, mdtrt_id VARCHAR2, 病人信息 VARCHAR2,
  结帐ID NUMBER, UNIQUE (险类, 病人ID, 主页ID, 结算时间) ON CONFLICT REPLACE);
CREATE TABLE YN_平台就诊信息 (
  险类 NUMBER, 病人ID NUMBER, 主页ID NUMBER, 个人编号 VARCHAR2, 医疗类别 VARCHAR2, 险种类别 VARCHAR2,
  凭证类型 VARCHAR2, 凭证号码 VARCHAR2, p9 VARCHAR2, 诊断编码 VARCHAR2, 诊断名称 VARCHAR2, 病种类型 VARCHAR2,
  病种编码 VARCHAR2, 病种名称 VARCHAR2, p15 VARCHAR2, p16 VARCHAR2, mdtrt_id VARCHAR2 UNIQUE ON CONFLICT REPLACE,
  p18 VARCHAR2, p19 VARCHAR2, p20 VARCHAR2, p21 VARCHAR2, p22 VARCHAR2, p23 VARCHAR2, p24 VARCHAR2,
  p25 VARCHAR2, p26 VARCHAR2);
CREATE TABLE YN_平台参保信息 (
  险类 NUMBER, 病人ID NUMBER, mdtrt_id VARCHAR2, 险种代码 VARCHAR2, 险种类型 VARCHAR2, 人员代码 VARCHAR2,
  人员类别 VARCHAR2, 公务员代码 VARCHAR2, 公务员标志 VARCHAR2, 参保地区划 VARCHAR2, 单位名称 VARCHAR2,
  余额 VARCHAR2);
CREATE TABLE YN_平台参保身份 (
  险类 NUMBER, 病人ID NUMBER, mdtrt_id VARCHAR2, 身份代码 VARCHAR2, 人员身份类别 VARCHAR2, 等级代码 VARCHAR2,
  人员类别等级 VARCHAR2, 备注 VARCHAR2, 开始时间 DATE, 结束时间 DATE);
CREATE TABLE YN_平台报销明细 (
  险类 NUMBER, 病人ID NUMBER, 主页ID NUMBER, mdtrt_id VARCHAR2, feedetl_sn VARCHAR2,
  det_item_fee_sumamt VARCHAR2, cnt VARCHAR2, pric VARCHAR2, pric_uplmt_amt VARCHAR2, selfpay_prop VARCHAR2,
  fulamt_ownpay_amt VARCHAR2, overlmt_amt VARCHAR2, preselfpay_amt VARCHAR2, inscp_scp_amt VARCHAR2,
  chrgitm_lv VARCHAR2, med_chrgitm_type VARCHAR2, bas_medn_flag VARCHAR2, hi_nego_drug_flag VARCHAR2,
  chld_medc_flag VARCHAR2, list_sp_item_flag VARCHAR2, lmt_used_flag VARCHAR2, drt_reim_flag VARCHAR2,
  memo VARCHAR2, UNIQUE (mdtrt_id, feedetl_sn) ON CONFLICT REPLACE);

-- Settlements -------------------------------------------------------------------------------------------------

CREATE TABLE YN_平台结算异常 (
  险类 NUMBER, infno VARCHAR2, msgid VARCHAR2, psn_no VARCHAR2, mdtrt_id VARCHAR2, setl_id VARCHAR2,
  操作员 VARCHAR2, 参保地区划 VARCHAR2, 状态 VARCHAR2);
CREATE TABLE YN_平台结算信息 (
  险类 NUMBER, 病人ID NUMBER, 主页ID NUMBER, 结帐ID NUMBER, p5 NUMBER, p6 NUMBER, mdtrt_id VARCHAR2,
  setl_id VARCHAR2, psn_no VARCHAR2, psn_name VARCHAR2, psn_cert_type VARCHAR2, certno VARCHAR2, gend VARCHAR2,
  naty VARCHAR2, brdy DATE, age VARCHAR2, insutype VARCHAR2, psn_type VARCHAR2, cvlserv_flag VARCHAR2,
  setl_time DATE, mdtrt_cert_type VARCHAR2, med_type VARCHAR2, medfee_sumamt VARCHAR2,
  fulamt_ownpay_amt VARCHAR2, overlmt_selfpay VARCHAR2, preselfpay_amt VARCHAR2, inscp_scp_amt VARCHAR2,
  act_pay_dedc VARCHAR2, hifp_pay VARCHAR2, pool_prop_selfpay VARCHAR2, cvlserv_pay VARCHAR2,
  hifes_pay VARCHAR2, hifmi_pay VARCHAR2, hifob_pay VARCHAR2, maf_pay VARCHAR2, oth_pay VARCHAR2,
  fund_pay_sumamt VARCHAR2, psn_part_amt VARCHAR2, acct_pay VARCHAR2, psn_cash_pay VARCHAR2,
  hosp_part_amt VARCHAR2, balc VARCHAR2, acct_mulaid_pay VARCHAR2, medins_setl_id VARCHAR2,
  clr_optins VARCHAR2, clr_way VARCHAR2, clr_type VARCHAR2, 原始出参 VARCHAR2, 参保地区划 VARCHAR2);
CREATE TABLE YN_平台结算明细 (
  险类 NUMBER, 病人ID NUMBER, 主页ID NUMBER, 结帐ID NUMBER, p5 NUMBER, p6 NUMBER, mdtrt_id VARCHAR2,
  setl_id VARCHAR2, fund_pay_type VARCHAR2, inscp_scp_amt VARCHAR2, crt_payb_lmt_amt VARCHAR2,
  fund_payamt VARCHAR2, fund_pay_type_name VARCHAR2, setl_proc_info VARCHAR2);
CREATE TABLE 医保核对表 (结帐ID NUMBER, 结算方式 VARCHAR2);
CREATE TABLE 保险结算记录 (
  性质 NUMBER, 记录ID NUMBER, 险类 NUMBER, 病人ID NUMBER, 年度 NUMBER, acct_pay NUMBER, hifes_pay NUMBER,
  maf_pay NUMBER, hifob_pay NUMBER, p10 NUMBER, acct_pay_2 NUMBER, oth_pay NUMBER, act_pay_dedc NUMBER,
  medfee_sumamt NUMBER, fulamt_ownpay_amt NUMBER, preselfpay_amt NUMBER, inscp_scp_amt NUMBER, hifp_pay NUMBER,
  cvlserv_pay NUMBER, overlmt_selfpay NUMBER, hifmi_pay NUMBER, setl_id VARCHAR2, p23 NUMBER, p24 NUMBER,
  p25 VARCHAR2, 差异标志 NUMBER, 工作站 VARCHAR2, p28 VARCHAR2, 医疗类别 VARCHAR2, mdtrt_id VARCHAR2, p31 NUMBER,
  p32 VARCHAR2, p33 VARCHAR2, 结算时间 DATE);
